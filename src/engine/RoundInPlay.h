#pragma once
// RoundInPlay: a token held while a round of play is being played or settled — a spin, a
// roll, a flip, a wheel spin, an arcade run — from the moment its stake is taken until its
// payout is on disk.
//
// While any token is held:
//   - the house banner's tap opens nothing (it would leave the scene half-way);
//   - queued pop-ups and the rating prompt wait;
//   - a scene's own leave controls (home, back) refuse or wait, by the scene's own check.
//
// Hold it as a member (`std::optional<RoundInPlay> round_;`, `round_.emplace()` when the
// stake is taken, `round_.reset()` once the payout is stored). A token dies with its holder,
// so a scene that is torn down never leaves a round held.

namespace gild {

class RoundInPlay {
public:
    RoundInPlay();
    ~RoundInPlay();
    RoundInPlay(RoundInPlay&& other) noexcept;
    RoundInPlay& operator=(RoundInPlay&& other) noexcept;
    RoundInPlay(const RoundInPlay&) = delete;
    RoundInPlay& operator=(const RoundInPlay&) = delete;

    /// True while at least one round is held anywhere in the game.
    static bool Any() { return Count() > 0; }
    /// How many rounds are held.
    static int Count();

private:
    bool held_ = true;
};

} // namespace gild
