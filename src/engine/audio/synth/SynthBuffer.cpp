/*
 * Mixes stereo frames into an interleaved left-right buffer of fixed length that finally becomes a
 * clip.
 */
#include "engine/audio/synth/SynthBuffer.h"

#include <algorithm>

namespace gild::synth {

// At least one frame, so the modulo in Add never divides by zero.
SynthBuffer::SynthBuffer(int64_t frames, bool loop)
    : frames_(std::max<int64_t>(frames, 1)), loop_(loop),
      samples_(static_cast<size_t>(frames_) * 2, 0.0f) {}

void SynthBuffer::Add(int64_t frame, float left, float right) {
    if (loop_) {
        // With 100 frames, 105 lands on 5, while -3 stays -3 and is lifted to 97.
        frame %= frames_;
        if (frame < 0) {
            frame += frames_;
        }
    } else if (frame < 0 || frame >= frames_) {
        return;
    }
    samples_[static_cast<size_t>(frame) * 2] += left;
    samples_[static_cast<size_t>(frame) * 2 + 1] += right;
}

void SynthBuffer::Scale(float gain) {
    for (float& s : samples_) {
        s *= gain;
    }
}

AudioClipPtr SynthBuffer::TakeClip(std::string name) {
    return AudioClip::Make(std::move(name), 2, std::move(samples_));
}

} // namespace gild::synth
