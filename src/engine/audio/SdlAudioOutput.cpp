/*
 * Feeds mixed blocks to an SDL device and steers how much sound waits in its queue. Open acquires
 * the audio subsystem and the device, and the destructor releases both in reverse order. Submit
 * looks at the queue's length before adding each block.
 */
#include "engine/audio/SdlAudioOutput.h"

#include "engine/audio/AudioFormat.h"

#include <SDL.h>
#include <cmath>

namespace gild {
namespace {
constexpr Uint32 kBytesPerFrame = sizeof(float) * kMixChannels;

Uint32 Frames(double seconds) {
    return static_cast<Uint32>(std::lround(seconds * kMixRate));
}
} // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = kMixRate;
    want.format = AUDIO_F32SYS;
    want.channels = kMixChannels;
    want.samples = 1024;
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        error = SDL_GetError();
        // No object exists yet to do this in its destructor, so the failed open must balance the
        // SDL_InitSubSystem call itself.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens devices paused; without this call the queue would not drain.
    SDL_PauseAudioDevice(device, 0);
    return std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput(device));
}

SdlAudioOutput::~SdlAudioOutput() {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::QueueSilence(double seconds) {
    silence_.assign(static_cast<size_t>(Frames(seconds)) * kMixChannels, 0.0f);
    SDL_QueueAudio(device_, silence_.data(), static_cast<Uint32>(silence_.size() * sizeof(float)));
}

void SdlAudioOutput::Submit(std::span<const float> block) {
    const Uint32 queued = SDL_GetQueuedAudioSize(device_) / kBytesPerFrame;
    const auto blockFrames = static_cast<Uint32>(block.size() / kMixChannels);
    if (queued == 0) {
        QueueSilence(kCushionSeconds);
    } else if (queued + blockFrames > Frames(kMaxQueuedSeconds)) {
        SDL_ClearQueuedAudio(device_);
        QueueSilence(kCushionSeconds);
    }
    SDL_QueueAudio(device_, block.data(), static_cast<Uint32>(block.size() * sizeof(float)));
}

} // namespace gild
