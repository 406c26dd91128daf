#pragma once
// AudioSystem: advances and mixes every sounding AudioSource once per frame and hands the
// block to an output.
//
// It runs at the end of the frame (EngineSystem::EndFrame, after destroys and scene loads),
// rendering exactly the real time of the frame (Time::RealDelta, a fractional remainder
// carried to the next frame), so sources advance by real time whether the output is a
// sound card or nothing. There is one at a time: Current() is it.
//
// Owning code creates it, adds it to the engine (Engine::AddSystem) and destroys it after
// the engine is gone or after removing it. The master volume and mute sit above every
// source: the game's sound and music switches work on sources, these on the whole mix.

#include "engine/EngineSystem.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"

#include <memory>
#include <vector>

namespace gild {

class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(std::unique_ptr<AudioOutput> output);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// Headless: the null output, no device opened. Otherwise the sound card, or the null
    /// output with one log line saying why when no device opens.
    static std::unique_ptr<AudioSystem> Create(bool headless);
    /// The running audio system, or nullptr.
    static AudioSystem* Current();

    AudioMixer& mixer() { return mixer_; }
    AudioOutput& output() { return *output_; }
    /// Shortcuts to the mixer's master volume (0..1) and mute.
    void SetMasterVolume(float volume) { mixer_.SetMasterVolume(volume); }
    float masterVolume() const { return mixer_.masterVolume(); }
    void SetMuted(bool muted) { mixer_.SetMuted(muted); }
    bool muted() const { return mixer_.muted(); }

    /// Mixes `seconds` of every sounding source into the output now (EndFrame does this
    /// with the frame's real time).
    void Advance(double seconds);

    void EndFrame() override;

private:
    std::unique_ptr<AudioOutput> output_;
    AudioMixer mixer_;
    std::vector<float> block_;
    double owedFrames_ = 0;
};

} // namespace gild
