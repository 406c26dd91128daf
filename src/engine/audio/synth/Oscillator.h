#pragma once
// Oscillator: one periodic (or noise) waveform, sample by sample.
//
// Square and saw are band-limited at their edges (polyBLEP), so high notes do not buzz with
// aliases. Noise is white, from a seeded generator: the same seed gives the same sound.
// Fm is a sine carrier whose phase is modulated by a second sine at ratio × the frequency.

#include <cstdint>
#include <optional>
#include <string_view>

namespace gild::synth {

enum class Wave { Sine, Square, Triangle, Saw, Noise, Fm };

/// "sine", "square", "triangle", "saw", "noise", "fm"; none for anything else.
std::optional<Wave> ParseWave(std::string_view name);

class Oscillator {
public:
    explicit Oscillator(Wave wave, uint32_t seed = 1);

    /// Fraction of the period a square wave is high, 0.05..0.95; default 0.5.
    void SetDuty(float duty);
    /// Fm only: modulator frequency = ratio × frequency; default 1.
    void SetFmRatio(float ratio) { fmRatio_ = ratio; }

    /// The next sample (-1..1) at `frequency` Hz; `fmIndex` is the Fm modulation depth.
    float Next(float frequency, float fmIndex = 0.0f);

private:
    Wave wave_;
    double phase_ = 0;    // 0..1
    double modPhase_ = 0; // 0..1, Fm modulator
    float duty_ = 0.5f;
    float fmRatio_ = 1.0f;
    uint32_t noise_;
};

} // namespace gild::synth
