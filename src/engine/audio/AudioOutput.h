#pragma once
// AudioOutput: where the mixed sound goes. The mixer renders on the main thread, once per
// frame, and hands each block to the output.
//
//   NullOutput       no device (headless runs, tests): blocks are counted and dropped.
//   RecordingOutput  keeps every block in memory (tests, capturing a session to a file).
//   SdlAudioOutput   the sound card (SdlAudioOutput.h).

#include <cstdint>
#include <span>
#include <vector>

namespace gild {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    /// Takes the next block of the mix: interleaved stereo float at kMixRate.
    virtual void Submit(std::span<const float> block) = 0;
    /// Short name for the log ("null", "recording", "sdl").
    virtual const char* name() const = 0;
};

class NullOutput : public AudioOutput {
public:
    void Submit(std::span<const float> block) override;
    const char* name() const override { return "null"; }
    /// Frames handed over so far.
    int64_t framesSubmitted() const { return frames_; }

private:
    int64_t frames_ = 0;
};

class RecordingOutput : public AudioOutput {
public:
    void Submit(std::span<const float> block) override;
    const char* name() const override { return "recording"; }
    /// Every sample handed over, interleaved stereo.
    const std::vector<float>& samples() const { return samples_; }
    void Clear() { samples_.clear(); }

private:
    std::vector<float> samples_;
};

} // namespace gild
