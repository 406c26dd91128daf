#pragma once
// ZombieMiniBar: the zombie slot's mini-game bar, carried from one visit of the slot to
// the next for the whole run (the zombie slot's `miniloadvalue`).
//
// It lives in the shell, below the slot side, because the main menu empties it on every
// start; the zombie slot (+0.02 per spin, 0 when its mini-game launches) and the
// mini-games (0 when they start) read and write this one value.

namespace gild {

struct ZombieMiniBar {
    /// Progress of the bar, 0..1; starts at 0 in every run.
    static float miniloadvalue;
};

} // namespace gild
