#pragma once
// Spinner: the colour wheel (game 1). The player picks one of six colours, sets a bet and
// spins; the wheel speeds up, slows down at a rate drawn for each spin and rests where that
// leaves it. The needle (NeedleCollider) reads the segment under it and settles the round.
//
// Speed law, one physics step at a time: a spin starts at 1 degree per step and gains 0.1
// per step until it passes 20, then loses `reducer` (drawn from 0.01 to 0.5) per step until
// it is no longer positive. The wheel keeps the angle it stopped at for the next spin, and
// starts each visit to the hub at a random angle, so every segment is reached in proportion
// to its angle.

#include "casino/BetField.h"
#include "casino/TableRound.h"
#include "engine/Behaviour.h"

#include <string>

namespace gild {

class Node;

class Spinner : public Behaviour {
public:
    /// The chosen colour ("Red" ...), kept across rounds and visits; empty until chosen.
    static std::string ColorSelected;
    /// 1 asks the wheel to show its bet panel again (the hub sets it when the result
    /// screens close).
    static int reset;
    /// 1 when the wheel has come to rest after a spin; the needle clears it.
    static int spinnerstopped;

    // --- state ----------------------------------------------------------------------------
    float multiplier = 0;     // degrees per physics step; 0 at rest
    float reducer = 0;        // speed lost per step while slowing down
    bool round1 = true;       // the speed-up is over (true at rest)
    bool isStoped = false;    // at rest after a spin
    int CoinsSelected = 1000; // the bet of the current round
    std::string PreColor = "White";

    // --- set by the scene -------------------------------------------------------------------
    Node* ColorSelectionPanel = nullptr;
    Node* BetSelectionPanel = nullptr;
    Node* Colorshowpanel = nullptr; // one child per colour, named like it, and "None"

    // --- controls ---------------------------------------------------------------------------
    void Selectcolor();
    void ShowSelectedColor(const std::string& tempStr);
    /// The spin button (and the space key): starts a round.
    void SpinFunc();
    /// The round start: refused while the wheel turns, with the shop pop-up when the
    /// balance does not cover the bet. Charges the bet it took from the field.
    bool Reset();
    void MinInputField() { Bet().Min(); }
    void MaxInputField() { Bet().Max(); }
    void gold100InputField() { Bet().Gold100(); }
    void gold200InputField() { Bet().Gold200(); }
    void gold300InputField() { Bet().Gold300(); }
    void MinusBet() { Bet().Minus(); }
    void PlusBet() { Bet().Plus(); }
    void ResetInputField() { Bet().Reset(); }
    /// The quick bet: 200 and spin.
    void AutoBet();

    /// The spin from its charge until its payout is stored (NeedleCollider settles it).
    TableRound& round() { return round_; }
    /// True while no spin is turning the wheel.
    bool resting() const { return !turning_; }
    /// The wheel's angle in degrees, counter-clockwise, 0..360.
    float angle() const { return angle_; }
    void SetAngle(float degrees);
    /// Sets the wheel turning by the speed law, with nothing charged (the round start and
    /// the odds measurement use it).
    void StartTurning();

    void OnWake() override;
    void OnPhysicsStep() override;

private:
    BetField Bet();
    float angle_ = 0;
    bool turning_ = false;
    TableRound round_{1};
};

} // namespace gild
