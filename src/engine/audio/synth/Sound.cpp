/*
 * Turns a sound definition into a stereo clip by drawing its notes on a buffer. The length is
 * settled first, because a one-shot buffer drops whatever falls past its end. Music or silence
 * forms the base, the layers are added on top, and echo and gain follow over the whole mix. One
 * routine places the notes both for measuring a layer and for drawing it, so the two agree.
 */
#include "engine/audio/synth/Sound.h"

#include "engine/Random.h"
#include "engine/audio/AudioFormat.h"

#include <algorithm>
#include <cmath>

namespace gild::synth {
namespace {

// Calls fn(startSeconds, frequency) for every note the layer plays.
template <class Fn>
void ForEachNote(const LayerDef& layer, Fn&& fn) {
    // Seeded afresh on every call, so End sees the same jitter that RenderSound later draws.
    RandomStream random(layer.seed);
    const std::vector<float> own{layer.tone.frequency};
    const std::vector<float>& freqs = layer.frequencies.empty() ? own : layer.frequencies;
    double at = layer.start;
    double gap = layer.every;
    for (int r = 0; r < std::max(1, layer.repeat); ++r) {
        const double shift = layer.jitter > 0 ? random.Range(0.0f, layer.jitter) * gap : 0.0;
        const float transpose = std::exp2(layer.repeatPitch * static_cast<float>(r) / 12.0f);
        for (size_t i = 0; i < freqs.size(); ++i) {
            fn(at + shift + layer.arpeggio * static_cast<double>(i), freqs[i] * transpose);
        }
        // Jitter stays out of `at` and does not build up. With start 0, every 0.1 and everyGrowth
        // 2, repeats fall at 0, 0.1 and 0.3 s.
        at += gap;
        gap *= layer.everyGrowth;
    }
}

} // namespace

float LayerDef::End() const {
    double end = 0;
    ForEachNote(*this, [&](double at, float) {
        end = std::max(end, at + static_cast<double>(tone.Duration()));
    });
    return static_cast<float>(end);
}

AudioClipPtr RenderSound(const std::string& name, const SoundDef& sound) {
    double length = sound.length;
    if (sound.music) {
        length = sound.music->Length();
    } else if (length <= 0) {
        for (const LayerDef& layer : sound.layers) {
            length = std::max(length, static_cast<double>(layer.End()));
        }
        if (sound.echo && !sound.loop) {
            length += sound.echo->Tail();
        }
    }
    SynthBuffer out = sound.music ? RenderMusic(*sound.music)
                                  : SynthBuffer(std::llround(length * kMixRate), sound.loop);
    for (const LayerDef& layer : sound.layers) {
        // Counts up note by note across the layer: seed 5 and three notes give 5, 6, 7.
        uint32_t seed = layer.tone.seed;
        ForEachNote(layer, [&](double at, float frequency) {
            ToneDef tone = layer.tone;
            tone.seed = seed++;
            RenderTone(tone, at, out, frequency);
        });
    }
    if (sound.echo) {
        ApplyEcho(*sound.echo, out);
    }
    out.Scale(sound.gain);
    return out.TakeClip(name);
}

} // namespace gild::synth
