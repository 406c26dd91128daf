#pragma once
// Envelope: attack, decay, sustain, release, the loudness shape of one note.
//
// The note is held for a given time, then released. Attack rises in a straight line from 0
// to 1; decay falls to the sustain level and release falls to 0 along a soft curve (a
// square law, which sounds like a natural fade). A release that begins during attack or
// decay starts from the level reached.

namespace gild::synth {

struct Envelope {
    float attack = 0.005f; ///< seconds from 0 to full level
    float decay = 0.05f;   ///< seconds from full level to the sustain level
    float sustain = 0.7f;  ///< level 0..1 while held after attack and decay
    float release = 0.05f; ///< seconds from the level at release to 0

    /// Level 0..1 at `t` seconds after the note began, for a note held `held` seconds.
    float Level(float t, float held) const;
    /// Seconds until a note held `held` seconds is silent.
    float Length(float held) const { return held + release; }
};

} // namespace gild::synth
