#pragma once
// Tone: one synthesised note, the building block of every sound and instrument.
//
// An oscillator at a frequency (optionally gliding by `slide` semitones and wobbling with
// vibrato), shaped by an envelope, coloured by a low-pass (optionally sweeping) and a
// high-pass filter, and placed left or right.

#include "engine/audio/synth/Envelope.h"
#include "engine/audio/synth/Oscillator.h"
#include "engine/audio/synth/SynthBuffer.h"

#include <cstdint>

namespace gild::synth {

struct ToneDef {
    Wave wave = Wave::Sine;
    float frequency = 440.0f;  ///< Hz (unused by noise)
    float slide = 0.0f;        ///< semitones the pitch glides by (negative: down); 0 none
    float slideTime = 0.0f;    ///< seconds of the glide; 0 = over the held length
    float duty = 0.5f;         ///< square: fraction of the period high
    float fmRatio = 1.0f;      ///< fm: modulator frequency / frequency
    float fmIndex = 0.0f;      ///< fm: modulation depth at the start (brightness)
    float fmDecay = 0.0f;      ///< fm: seconds for the depth to fall to 37 %; 0 = constant
    float vibratoRate = 0.0f;  ///< Hz
    float vibratoDepth = 0.0f; ///< semitones
    float length = 0.1f;       ///< seconds held before the release
    Envelope envelope;
    float gain = 0.5f;      ///< peak level 0..1
    float pan = 0.0f;       ///< -1 left .. 0 centre .. 1 right
    float lowpass = 0.0f;   ///< Hz, 0 = off
    float lowpassTo = 0.0f; ///< Hz the low pass sweeps to by the end; 0 = no sweep
    float highpass = 0.0f;  ///< Hz, 0 = off
    uint32_t seed = 1;      ///< noise generator seed

    /// Seconds until the tone is silent.
    float Duration() const { return envelope.Length(length); }
};

/// Adds `tone` to `out` starting at `start` seconds, at `frequency` Hz (the tone's own
/// frequency when ≤ 0), with its gain scaled by `velocity`.
void RenderTone(const ToneDef& tone, double start, SynthBuffer& out, float frequency = 0.0f,
                float velocity = 1.0f);

} // namespace gild::synth
