#pragma once
// PopUpTurn: pop-ups that come by themselves (a first-run welcome, the daily bonus, the
// weekly gold, a tip, the rating prompt) take turns: one shows at a time, the next when it
// closes, in the order they asked. Put one on each such pop-up's root node; the pop-up's
// own code opens and closes it as before (SetActive).
//
//   - a pop-up that opens while another waiting one is open, while a round is in play
//     (`RoundInPlay`) or while game time is held (a full-screen ad shows) is put back at
//     once and waits its turn;
//   - when the open one closes (its node goes inactive or is destroyed), the first waiting
//     one opens, as soon as no round is in play and nothing holds the game.
//
// Pop-ups the player opens on purpose (a panel behind a menu button) do not take turns.

#include "engine/Behaviour.h"

namespace gild {

class PopUpTurn : public Behaviour {
public:
    /// The pop-up showing now, or null.
    static PopUpTurn* Open();
    /// Pop-ups waiting their turn.
    static int Waiting();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Opens the first waiting pop-up when its turn has come (called every frame).
    static void Tick();

private:
    bool admitted_ = false; // its turn came: the next enable is the opening
    bool puttingBack_ = false;
};

} // namespace gild
