/*
 * Computes a note's level at a given time from its attack, decay and sustain while held, then
 * fades the level reached at release.
 */
#include "engine/audio/synth/Envelope.h"

#include <algorithm>

namespace gild::synth {
namespace {

float Fall(float x) {
    const float r = 1.0f - std::clamp(x, 0.0f, 1.0f);
    return r * r;
}

} // namespace

float Envelope::Level(float t, float held) const {
    if (t < 0) {
        return 0;
    }
    const auto gateOn = [this](float u) {
        if (u < attack) {
            return u / attack;
        }
        if (u < attack + decay) {
            return sustain + (1.0f - sustain) * Fall((u - attack) / decay);
        }
        return sustain;
    };
    if (t < held) {
        return gateOn(t);
    }
    if (release <= 0) {
        return 0;
    }
    // With the defaults, held 0.1 and t 0.125, this is 0.7 × (1 - 0.5)² = 0.175.
    return gateOn(held) * Fall((t - held) / release);
}

} // namespace gild::synth
