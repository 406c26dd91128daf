#include "engine/audio/synth/Oscillator.h"

#include "engine/audio/AudioFormat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gild::synth {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Smooths a step of height 2 at phase 0 (t and dt as fractions of the period).
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

} // namespace

std::optional<Wave> ParseWave(std::string_view name) {
    if (name == "sine")
        return Wave::Sine;
    if (name == "square")
        return Wave::Square;
    if (name == "triangle")
        return Wave::Triangle;
    if (name == "saw")
        return Wave::Saw;
    if (name == "noise")
        return Wave::Noise;
    if (name == "fm")
        return Wave::Fm;
    return std::nullopt;
}

Oscillator::Oscillator(Wave wave, uint32_t seed) : wave_(wave), noise_(seed ? seed : 1) {}

void Oscillator::SetDuty(float duty) {
    duty_ = std::clamp(duty, 0.05f, 0.95f);
}

float Oscillator::Next(float frequency, float fmIndex) {
    const double dt = std::clamp(static_cast<double>(frequency) / kMixRate, 0.0, 0.5);
    double v = 0;
    switch (wave_) {
    case Wave::Sine:
        v = std::sin(kTwoPi * phase_);
        break;
    case Wave::Square: {
        double shifted = phase_ + 1.0 - duty_;
        shifted -= std::floor(shifted);
        v = (phase_ < duty_ ? 1.0 : -1.0) + PolyBlep(phase_, dt) - PolyBlep(shifted, dt);
        break;
    }
    case Wave::Triangle:
        v = 4.0 * std::abs(phase_ - 0.5) - 1.0;
        break;
    case Wave::Saw:
        v = 2.0 * phase_ - 1.0 - PolyBlep(phase_, dt);
        break;
    case Wave::Noise:
        // xorshift32: a fixed, portable sequence for a given seed.
        noise_ ^= noise_ << 13;
        noise_ ^= noise_ >> 17;
        noise_ ^= noise_ << 5;
        v = static_cast<double>(noise_) / 2147483648.0 - 1.0;
        break;
    case Wave::Fm:
        v = std::sin(kTwoPi * phase_ + fmIndex * std::sin(kTwoPi * modPhase_));
        modPhase_ += dt * fmRatio_;
        modPhase_ -= std::floor(modPhase_);
        break;
    }
    phase_ += dt;
    phase_ -= std::floor(phase_);
    return static_cast<float>(v);
}

} // namespace gild::synth
