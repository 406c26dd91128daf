#pragma once
// SdlAudioOutput: plays the mix on the default sound device through SDL's audio queue.
//
// The mixer runs on the main thread and pushes each frame's block with SDL_QueueAudio;
// SDL's device thread only drains that queue, so no mixing state is shared between threads.
// Latency is held near kCushionSeconds: when the queue has run dry (a long frame) a short
// cushion of silence goes first; when it has grown past kMaxQueuedSeconds (frames produced
// faster than the device plays them) the backlog is dropped.

#include "engine/audio/AudioOutput.h"

#include <memory>
#include <string>
#include <vector>

namespace gild {

class SdlAudioOutput : public AudioOutput {
public:
    static constexpr double kCushionSeconds = 0.05;
    static constexpr double kMaxQueuedSeconds = 0.2;

    /// Opens the default device as float stereo at kMixRate (SDL converts when the device
    /// wants something else). nullptr with `error` set when there is no usable device.
    static std::unique_ptr<SdlAudioOutput> Open(std::string& error);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void Submit(std::span<const float> block) override;
    const char* name() const override { return "sdl"; }

private:
    explicit SdlAudioOutput(uint32_t device) : device_(device) {}
    void QueueSilence(double seconds);

    uint32_t device_;
    std::vector<float> silence_;
};

} // namespace gild
