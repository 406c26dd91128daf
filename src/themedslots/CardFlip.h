#pragma once
// CardFlip: one card of the card-pair game. A tap (OnClick with the card's id) turns it
// face up: 1 and 2 are the partner cards, 5 the bonus card, anything else a wrong card.
// One second after a wrong card every card of the game turns face down again.

#include "engine/Behaviour.h"

namespace gild {

class Animator;

class CardFlip : public Behaviour {
public:
    /// The card's animation, with the switches "flip" (face up) and "idle" (face down).
    Animator* cardanim = nullptr;
    /// 1 when this card has already scheduled its turn-back for the current wrong card.
    int onetime = 0;

    void OnClick(int no);
    void OnFrame() override;

private:
    void idle();
};

} // namespace gild
