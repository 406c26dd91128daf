/*
 * Mixes one note into a buffer, sample by sample. Each pass of the loop works out the pitch, takes
 * an oscillator sample, filters it, applies the envelope and adds the result to both channels. The
 * oscillator and filters are local, so each call starts with fresh state.
 */
#include "engine/audio/synth/Tone.h"

#include "engine/audio/AudioFormat.h"
#include "engine/audio/synth/Filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gild::synth {

void RenderTone(const ToneDef& tone, double start, SynthBuffer& out, float frequency,
                float velocity) {
    const float base = frequency > 0 ? frequency : tone.frequency;
    const float duration = tone.Duration();
    // Rounded up so a fraction of a sample at the end still gets a frame. A duration of 0 gives no
    // frames, so the division by `duration` below is not reached.
    const auto frames = static_cast<int64_t>(std::ceil(duration * kMixRate));
    const auto first = static_cast<int64_t>(std::llround(start * kMixRate));
    const float slideTime = tone.slideTime > 0 ? tone.slideTime : tone.length;
    // Pan turns one side down and leaves the other at full level: 0.5 gives left 0.5 and right 1.
    const float left = std::min(1.0f, 1.0f - tone.pan) * tone.gain * velocity;
    const float right = std::min(1.0f, 1.0f + tone.pan) * tone.gain * velocity;
    const bool sweep = tone.lowpass > 0 && tone.lowpassTo > 0;

    Oscillator osc(tone.wave, tone.seed);
    osc.SetDuty(tone.duty);
    osc.SetFmRatio(tone.fmRatio);
    OnePoleLowPass low;
    OnePoleHighPass high;
    if (tone.lowpass > 0) {
        low.SetCutoff(tone.lowpass);
    }
    if (tone.highpass > 0) {
        high.SetCutoff(tone.highpass);
    }
    const bool bends = tone.slide != 0 || tone.vibratoDepth != 0;
    // The modulation depth falls by the same factor every sample.
    const float indexFall = tone.fmDecay > 0 ? std::exp(-1.0f / (tone.fmDecay * kMixRate)) : 1.0f;
    float index = tone.fmIndex;
    float f = base;
    for (int64_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / kMixRate;
        if (bends) {
            float semis = tone.slide * std::min(1.0f, t / slideTime);
            if (tone.vibratoDepth != 0) {
                semis += tone.vibratoDepth *
                         std::sin(2.0f * std::numbers::pi_v<float> * tone.vibratoRate * t);
            }
            // Twelve semitones double the frequency: 440 Hz bent by 12 becomes 880 Hz.
            f = base * std::exp2(semis / 12.0f);
        }
        float v = osc.Next(f, index);
        index *= indexFall;
        if (tone.lowpass > 0) {
            if (sweep) {
                // The cutoff moves by equal ratios, not equal steps: from 8000 to 500 Hz it stands
                // at 2000 halfway.
                low.SetCutoff(tone.lowpass * std::pow(tone.lowpassTo / tone.lowpass, t / duration));
            }
            v = low.Process(v);
        }
        if (tone.highpass > 0) {
            v = high.Process(v);
        }
        v *= tone.envelope.Level(t, tone.length);
        out.Add(first + i, v * left, v * right);
    }
}

} // namespace gild::synth
