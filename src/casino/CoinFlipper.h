#pragma once
// CoinFlipper: the coin flip (game 2). The player calls head or tail and flips; the side is
// drawn with equal odds when the flip starts, the coin spins for 2.5 s and shows it. A right
// call pays twice the bet. Dragging over the coin flips it too.

#include "casino/BetField.h"
#include "casino/TableRound.h"
#include "engine/Behaviour.h"

#include <array>

namespace gild {

class Animator;
class Node;

class CoinFlipper : public Behaviour {
public:
    static constexpr float kFlipSeconds = 2.5f;

    int headOrTail = 0;           // the side drawn: 1 head, 2 tail
    int userSelected = 0;         // the player's call: 1 head, 2 tail, 0 none yet
    Animator* anim = nullptr;     // the coin's animator: speed 1 spins it, 0 freezes it
    std::array<Node*, 3> coins{}; // 1 the head face, 2 the tail face
    int CoinsSelected = 100;      // the bet of the current flip
    Node* losescr = nullptr;
    Node* BttnsPanel = nullptr;         // hidden while a flip runs
    Node* nav = nullptr;                // the panel's way out, hidden while a flip runs
    std::array<Node*, 3> chosenMarks{}; // 1 on the head call, 2 on the tail call

    /// The call (1 head, 2 tail): marked on its button; the bet stays as it is.
    void HeadOrTailSelect(int temp);
    /// The flip: refused while the coin spins, with the shop pop-up when the balance does
    /// not cover the bet. True when the coin went up.
    bool FlipCoin();
    void StopCoin();
    /// After a result: the buttons come back.
    void CloseResult();
    void MinInputField() { Bet().Min(); }
    void MaxInputField() { Bet().Max(); }
    void gold100InputField() { Bet().Gold100(); }
    void gold200InputField() { Bet().Gold200(); }
    void gold300InputField() { Bet().Gold300(); }
    void MinusBet() { Bet().Minus(); }
    void PlusBet() { Bet().Plus(); }
    /// "100" into the field and the faces hidden (the selection keeps its value).
    void ResetGame();
    /// The quick bet: 200 and flip.
    void AutoBet();

    bool flipping() const { return flipping_; }
    /// The flip from its charge until its payout is stored.
    TableRound& round() { return round_; }

    void OnWake() override;
    void OnPointerDrag(const struct PointerEvent& e) override;
    void OnPointerUp(const struct PointerEvent& e) override;

private:
    BetField Bet();
    void Dragged(const PointerEvent& e);
    bool flipping_ = false;
    TableRound round_{2};
};

} // namespace gild
