#pragma once
// AudioMixer: sums sound players into stereo blocks, under a master volume and mute.
//
// Rendering advances every player it is given by the block's length, whether or not the
// result is heard (master mute, a muted player, or no device at all): what the player
// reports as its time is always the sound that has been mixed. The sum is clipped to -1..1.

#include "engine/audio/AudioPlayback.h"

#include <span>

namespace gild {

class AudioMixer {
public:
    /// Scales the whole mix, 0..1 (clamped); default 1.
    void SetMasterVolume(float volume);
    float masterVolume() const { return masterVolume_; }
    /// Silences the whole mix; players keep advancing. Default false.
    void SetMuted(bool muted) { muted_ = muted; }
    bool muted() const { return muted_; }

    /// Overwrites the interleaved stereo `out` (frames × 2 samples) with the next frames of
    /// every player in `players`, advancing each of them.
    void Render(std::span<float> out, std::span<AudioPlayback* const> players) const;

private:
    float masterVolume_ = 1.0f;
    bool muted_ = false;
};

} // namespace gild
