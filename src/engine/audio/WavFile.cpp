/*
 * Moves sound between WAV files and clips of float samples. LoadWav lets SDL decode the file,
 * passes the raw bytes through Convert and wraps the result in a clip, falling back to a silent
 * one if either step fails. SaveWav builds the header and samples by hand through PutLE.
 */
#include "engine/audio/WavFile.h"

#include "engine/Log.h"
#include "engine/audio/AudioFormat.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace gild {
namespace {

// Owns the memory SDL_LoadWAV_RW allocates, so every return path of LoadWav frees it. Pass it by
// reference: a copy would free the same memory twice.
struct WavBuffer {
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    ~WavBuffer() { SDL_FreeWAV(data); }
};

// Converts raw samples described by `file` to float at the mix rate with `channels` channels. (An
// SDL_AudioCVT converts the whole file in one call; an audio stream keeps back the last
// few milliseconds of a resampled file.)
bool Convert(const SDL_AudioSpec& file, const WavBuffer& in, int channels, std::vector<float>& out,
             std::string& error) {
    SDL_AudioCVT cvt;
    const int needed = SDL_BuildAudioCVT(&cvt, file.format, file.channels, file.freq, AUDIO_F32SYS,
                                         static_cast<Uint8>(channels), kMixRate);
    if (needed < 0) {
        error = SDL_GetError();
        return false;
    }
    // SDL_ConvertAudio works in place, and its intermediate steps can need up to len_mult times
    // the input size, so the buffer is made that large beforehand.
    std::vector<Uint8> bytes(static_cast<size_t>(in.bytes) * static_cast<size_t>(cvt.len_mult));
    std::memcpy(bytes.data(), in.data, in.bytes);
    cvt.buf = bytes.data();
    cvt.len = static_cast<int>(in.bytes);
    // When SDL_BuildAudioCVT returns 0 the data already has the right format and the conversion is
    // skipped, so len_cvt must hold the input length for the frame count below.
    cvt.len_cvt = cvt.len;
    if (needed == 1 && SDL_ConvertAudio(&cvt) != 0) {
        error = SDL_GetError();
        return false;
    }
    // The division rounds down to whole frames: 20 stereo bytes give 2 frames, and the last 4
    // bytes are dropped.
    const size_t frames =
        static_cast<size_t>(cvt.len_cvt) / sizeof(float) / static_cast<size_t>(channels);
    out.resize(frames * static_cast<size_t>(channels));
    std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
    return true;
}

// Writes the lowest byte first whatever the host's byte order, as WAV requires: 0x1234 in two
// bytes becomes 0x34, 0x12.
void PutLE(std::ofstream& f, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        f.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

} // namespace

AudioClipPtr LoadWav(const std::filesystem::path& path) {
    const std::string name = path.stem().string();
    SDL_AudioSpec file{};
    WavBuffer raw;
    SDL_RWops* rw = SDL_RWFromFile(path.string().c_str(), "rb");
    // The argument 1 makes SDL close rw, also when loading fails, so it is not closed here.
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &file, &raw.data, &raw.bytes)) {
        Log::Warn("sound file {} cannot be read ({}); it plays as silence", path.string(),
                  SDL_GetError());
        return AudioClip::Silent(name);
    }
    const int channels = file.channels >= 2 ? 2 : 1;
    std::vector<float> samples;
    std::string error;
    if (!Convert(file, raw, channels, samples, error)) {
        Log::Warn("sound file {} cannot be converted ({}); it plays as silence", path.string(),
                  error);
        return AudioClip::Silent(name);
    }
    return AudioClip::Make(name, channels, std::move(samples));
}

bool SaveWav(const std::filesystem::path& path, const AudioClip& clip) {
    std::ofstream f(path, std::ios::binary);
    if (!f) {
        Log::Warn("cannot write sound file {}", path.string());
        return false;
    }
    const auto channels = static_cast<uint32_t>(clip.channels());
    const auto dataBytes = static_cast<uint32_t>(clip.samples().size() * 2);
    f.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the format chunk
    // and 8 for the data chunk's header make 36, plus the samples.
    PutLE(f, 36 + dataBytes, 4);
    f.write("WAVEfmt ", 8);
    PutLE(f, 16, 4);
    PutLE(f, 1, 2); // integer PCM
    PutLE(f, channels, 2);
    PutLE(f, kMixRate, 4);
    PutLE(f, kMixRate * channels * 2, 4);
    PutLE(f, channels * 2, 2);
    PutLE(f, 16, 2);
    f.write("data", 4);
    PutLE(f, dataBytes, 4);
    for (float s : clip.samples()) {
        const auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        PutLE(f, static_cast<uint16_t>(v), 2);
    }
    // Buffered bytes may fail only when they reach the disk, so the stream is flushed before its
    // state is tested.
    f.flush();
    if (!f) {
        Log::Warn("cannot write sound file {}", path.string());
        return false;
    }
    return true;
}

} // namespace gild
