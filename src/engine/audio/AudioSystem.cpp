/*
 * Turns elapsed seconds into whole sample frames, has the mixer render them from the enabled
 * sources and submits the block to the output. A file-wide pointer tracks the current system, set
 * by the constructor and cleared by the destructor. EndFrame drives it all through Advance.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/audio/AudioFormat.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlAudioOutput.h"

#include <cmath>

namespace gild {
namespace {
AudioSystem* gCurrent = nullptr;
} // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioOutput> output) : output_(std::move(output)) {
    if (!GILD_ASSERT(output_, "an audio system needs an output")) {
        output_ = std::make_unique<NullOutput>();
    }
    if (gCurrent) {
        Log::Error("a second audio system was created while one runs; the new one takes over");
    }
    gCurrent = this;
}

AudioSystem::~AudioSystem() {
    // The system may outlive the engine, so the engine is asked for only while it exists.
    if (Engine::Exists()) {
        Engine::Current().RemoveSystem(this);
    }
    // A newer system may have taken over; destroying the older one must not clear the newer one's
    // pointer.
    if (gCurrent == this) {
        gCurrent = nullptr;
    }
}

std::unique_ptr<AudioSystem> AudioSystem::Create(bool headless) {
    if (headless) {
        return std::make_unique<AudioSystem>(std::make_unique<NullOutput>());
    }
    std::string error;
    if (auto sdl = SdlAudioOutput::Open(error)) {
        return std::make_unique<AudioSystem>(std::move(sdl));
    }
    Log::Warn("no sound device ({}); the game runs silent", error);
    return std::make_unique<AudioSystem>(std::make_unique<NullOutput>());
}

AudioSystem* AudioSystem::Current() {
    return gCurrent;
}

void AudioSystem::Advance(double seconds) {
    // Only whole frames can be rendered, so the fraction stays owed: 800.6 frames render 800 and
    // leave 0.6, and another 800.6 then make 801.4 and render 801. Negative time counts as zero.
    owedFrames_ += std::max(0.0, seconds) * kMixRate;
    const double whole = std::floor(owedFrames_);
    owedFrames_ -= whole;
    const auto frames = static_cast<size_t>(whole);
    if (frames == 0) {
        return;
    }
    block_.resize(frames * kMixChannels);
    mixer_.Render(block_, AudioSource::Sounding());
    output_->Submit(block_);
}

void AudioSystem::EndFrame() {
    Advance(Time::RealDelta());
}

} // namespace gild
