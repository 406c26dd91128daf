#include "engine/audio/synth/Oscillator.h"

#include "engine/audio/AudioFormat.h"

#include <algorithm>
#include <array>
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

// sin(2π x) for any x, from a table with linear interpolation (error below 1e-6, and
// several times faster than std::sin, which the synthesiser calls millions of times).
float SinCycles(double x) {
    constexpr int kSize = 4096;
    static const std::array<float, kSize + 1> table = [] {
        std::array<float, kSize + 1> t{};
        for (int i = 0; i <= kSize; ++i) {
            t[static_cast<size_t>(i)] = static_cast<float>(std::sin(kTwoPi * i / kSize));
        }
        return t;
    }();
    double cycles = x - static_cast<double>(static_cast<int64_t>(x)); // cheaper than floor
    if (cycles < 0) {
        cycles += 1.0;
    }
    const double pos = cycles * kSize;
    const auto i = static_cast<size_t>(pos);
    const auto frac = static_cast<float>(pos - static_cast<double>(i));
    return table[i] + frac * (table[i + 1] - table[i]);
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
        v = SinCycles(phase_);
        break;
    case Wave::Square: {
        double shifted = phase_ + 1.0 - duty_;
        if (shifted >= 1.0) {
            shifted -= 1.0;
        }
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
        v = SinCycles(phase_ + fmIndex / kTwoPi * SinCycles(modPhase_));
        modPhase_ += dt * fmRatio_;
        modPhase_ -= static_cast<double>(static_cast<int64_t>(modPhase_));
        break;
    }
    phase_ += dt; // dt ≤ 0.5: one step never passes a whole period
    if (phase_ >= 1.0) {
        phase_ -= 1.0;
    }
    return static_cast<float>(v);
}

} // namespace gild::synth
