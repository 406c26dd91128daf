#pragma once
// Sound: a whole sound made of layers of tones, or a piece of music, with an optional echo.
//
// A layer plays its tone once, or as a chord (several frequencies at once), or as an
// arpeggio (the frequencies one after another), and can repeat: `repeat` times, `every`
// seconds apart, the gap growing by `everyGrowth` each time (a wheel slowing down), each
// repeat `repeatPitch` semitones higher, the start of each repeat shifted at random by up
// to `jitter` × the gap (a rattle), from the layer's seeded generator.

#include "engine/audio/AudioClip.h"
#include "engine/audio/synth/Echo.h"
#include "engine/audio/synth/Music.h"
#include "engine/audio/synth/Tone.h"

#include <optional>
#include <string>
#include <vector>

namespace gild::synth {

struct LayerDef {
    ToneDef tone;
    std::vector<float> frequencies; ///< Hz; empty = the tone's own frequency
    float start = 0.0f;             ///< seconds from the start of the sound
    float arpeggio = 0.0f;          ///< seconds between the frequencies; 0 = all at once
    int repeat = 1;
    float every = 0.1f;
    float everyGrowth = 1.0f;
    float repeatPitch = 0.0f;
    float jitter = 0.0f;
    uint32_t seed = 1;

    /// Seconds from the start of the sound until this layer is silent.
    float End() const;
};

struct SoundDef {
    std::vector<LayerDef> layers;
    std::optional<MusicDef> music; ///< when set, the sound is this music (layers are added)
    std::optional<EchoDef> echo;
    float gain = 1.0f;
    /// A looping sound is exactly `length` seconds (the music's length for music) and its
    /// tails wrap around to its start.
    bool loop = false;
    /// Seconds; 0 = until the last layer and its echo are silent.
    float length = 0.0f;
};

/// Synthesises `sound` into a stereo clip called `name`.
AudioClipPtr RenderSound(const std::string& name, const SoundDef& sound);

} // namespace gild::synth
