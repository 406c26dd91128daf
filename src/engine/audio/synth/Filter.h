#pragma once
// One-pole filters: a gentle 6 dB per octave slope above (low pass) or below (high pass)
// the cutoff. Cheap enough to re-tune every sample for filter sweeps.

#include "engine/audio/AudioFormat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gild::synth {

class OnePoleLowPass {
public:
    /// Cutoff in Hz; at or above half the mix rate the filter passes everything.
    void SetCutoff(float hz) {
        coeff_ = hz >= kMixRate / 2.0f
                     ? 1.0f
                     : 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * hz / kMixRate);
    }
    float Process(float x) {
        state_ += coeff_ * (x - state_);
        return state_;
    }

private:
    float coeff_ = 1.0f;
    float state_ = 0.0f;
};

class OnePoleHighPass {
public:
    /// Cutoff in Hz; 0 passes everything.
    void SetCutoff(float hz) {
        alpha_ = 1.0f / (1.0f + 2.0f * std::numbers::pi_v<float> * std::max(0.0f, hz) / kMixRate);
    }
    float Process(float x) {
        out_ = alpha_ * (out_ + x - in_);
        in_ = x;
        return out_;
    }

private:
    float alpha_ = 1.0f;
    float in_ = 0.0f;
    float out_ = 0.0f;
};

} // namespace gild::synth
