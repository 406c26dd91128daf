#pragma once
// Game3Spinner: the dice game (game 3). The player picks big (a total above 7) or small
// (below 7), sets a bet and rolls: the bet is charged, both dice are shaken in the cup and
// dropped on the felt, and the detector reads the faces they land on. A win returns the
// bet taken at the round's start plus 1000; a 7 always loses, and so does a round with no
// side chosen. The face pickers only decorate the side panels.
//
// A round never hangs: when both dice lie still and 3 s pass without both faces read (a
// die caught on an edge), the bet is refunded, a line goes to the log and the table opens
// again.

#include "casino/BetField.h"
#include "casino/TableRound.h"
#include "engine/Behaviour.h"
#include "engine/Routine.h"

#include <string>
#include <vector>

namespace gild {

class DiceScript;
class Node;
class Text;

class Game3Spinner : public Behaviour {
public:
    static Game3Spinner* instance;
    static constexpr int kWinBonus = 1000;
    static constexpr float kUnreadSeconds = 3.0f;

    /// The face shown last on each side panel (both "6" at first) and the face picked last.
    static std::string PreDice1, PreDice2, DiceSelected1, DiceSelected2;

    // --- set by the scene ---------------------------------------------------------------
    Node* Dice1 = nullptr;
    Node* Dice2 = nullptr;
    Node* DiceCup = nullptr;
    Node* Dice1LeftPanel = nullptr;  // one child per face, "1" to "6"
    Node* Dice2RightPanel = nullptr; // likewise for die 2
    Node* bttnspanel = nullptr;      // the controls, hidden while a round runs
    Node* nav = nullptr;             // the panel's way out, hidden while a round runs
    Text* totaltext = nullptr;
    Node* totalimage = nullptr;
    Node* win = nullptr;
    Node* lose = nullptr;
    Node* smalltext = nullptr; // marker of the chosen side
    Node* bigtext = nullptr;
    Text* d1value = nullptr; // the faces read, "4"
    Text* d2value = nullptr;
    std::vector<DiceScript*> dice; // both dice's scripts

    // --- state --------------------------------------------------------------------------
    std::vector<int> selectedDices = {0, 0};
    int CoinsSelected = 1000; // the bet of the current round
    int big = 0, small = 0;
    int total = 0;
    int winamount = 0;

    /// The side choice; stays for later rounds.
    void Big();
    void Small();
    /// The charge: false (with the reason shown) when the round may not start.
    bool SpinFunc();
    /// A whole roll: the charge, then both dice, the sound and the level bar.
    bool Roll();
    /// The quick bet: 10000 and roll.
    void AutoBet();
    void MinInputField() { Bet().Min(); }
    void MaxInputField() { Bet().Max(); }
    void gold100InputField() { Bet().Gold100(); }
    void gold200InputField() { Bet().Gold200(); }
    void gold300InputField() { Bet().Gold300(); }
    void MinusBet() { Bet().Minus(); }
    void PlusBet() { Bet().Plus(); }
    void ResetInputField() { Bet().Reset(); }

    /// Face pickers ("1" to "6"): the side panels show the pick; the outcome ignores it.
    void On_Dice_Selector1_Value_Changed(const std::string& diceNumber);
    void On_Dice_Selector2_Value_Changed(const std::string& diceNumber);

    /// Scores the faces read: the total, then a win (banner 1 s later) or a loss.
    void IsPlayerWinOrNot();
    void Win();
    /// Clears the result and opens the table again.
    void hide();
    /// Shows both dice.
    void Okay();
    /// A die came to rest (DiceScript::newpos).
    void DieRested();

    bool roundRunning() const { return running_; }
    /// The round from its charge until its payout is stored.
    TableRound& round() { return round_; }
    /// True while the total and its banner show.
    bool resultShowing() const;
    BetField Bet();

    void OnStart() override;
    void OnDestroy() override;

private:
    void PickFace(Node* panel, std::string& shown, std::string& picked, int slot,
                  const std::string& n);
    void CheckRead();
    Routine LoseLater();
    bool running_ = false;
    TableRound round_{3};
};

} // namespace gild
