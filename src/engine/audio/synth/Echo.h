#pragma once
// Echo: a feedback delay, the room and the "ring" of casino sounds.
//
// Each repeat comes `delay` seconds after the one before, `feedback` times as loud; the
// repeats are added to the dry sound at `mix`. On a looping buffer the repeats wrap around
// its end, so a loop with echo stays seamless.

#include "engine/audio/synth/SynthBuffer.h"

namespace gild::synth {

struct EchoDef {
    float delay = 0.25f;   ///< seconds between repeats
    float feedback = 0.3f; ///< level of each repeat relative to the last, 0..0.95
    float mix = 0.3f;      ///< level of the repeats added to the dry sound, 0..1

    /// Seconds until the repeats have fallen below -60 dB (capped at 4 s).
    float Tail() const;
};

void ApplyEcho(const EchoDef& echo, SynthBuffer& buffer);

} // namespace gild::synth
