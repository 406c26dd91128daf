#pragma once
// SynthBuffer: the stereo canvas sounds are drawn on before they become a clip.
//
// A looping buffer wraps: what is drawn past its end continues at its beginning, so the
// tails of the last notes of a music loop ring into its first bar and the loop is seamless.
// A one-shot buffer drops what falls past its end.

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gild::synth {

class SynthBuffer {
public:
    SynthBuffer(int64_t frames, bool loop);

    int64_t frames() const { return frames_; }
    bool loop() const { return loop_; }
    /// Adds a stereo frame at `frame` (wrapped when looping, dropped when outside).
    void Add(int64_t frame, float left, float right);
    float* data() { return samples_.data(); }
    const std::vector<float>& samples() const { return samples_; }

    /// Multiplies every sample by `gain`.
    void Scale(float gain);
    /// The finished clip (the buffer is moved into it).
    AudioClipPtr TakeClip(std::string name);

private:
    int64_t frames_;
    bool loop_;
    std::vector<float> samples_;
};

} // namespace gild::synth
