/*
 * Lets each player add itself to a cleared block, then clips the sum.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>

namespace gild {

void AudioMixer::SetMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioMixer::Render(std::span<float> out, std::span<AudioPlayback* const> players) const {
    std::fill(out.begin(), out.end(), 0.0f);
    const float gain = muted_ ? 0.0f : masterVolume_;
    for (AudioPlayback* p : players) {
        p->MixInto(out, gain);
    }
    // Clipping waits for the full sum: 0.8 + 0.7 - 0.6 must give 0.9, not 0.4.
    for (float& s : out) {
        s = std::clamp(s, -1.0f, 1.0f);
    }
}

} // namespace gild
