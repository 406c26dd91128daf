/*
 * Runs the dice round as a chain of delayed calls guarded by one running flag. A roll charges the
 * bet, sets the flag, hides the controls and starts the dice; once they all rest with nothing
 * read, a refund timer is armed, which scoring cancels. Scoring settles the round at once and
 * shows the banner a second later, then hide() clears the flag and gives the controls back. A die
 * that stays unread leads to a refund and the same hide(). The face pickers run beside this and do
 * not affect the score.
 */
#include "casino/Game3Spinner.h"

#include "casino/CasinoFormat.h"
#include "casino/CasinoWallet.h"
#include "casino/DiceDetector.h"
#include "casino/DiceScript.h"
#include "casino/Game3Manager.h"
#include "casino/GameManager.h"
#include "casino/SoundManager.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/audio/synth/SoundBank.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace gild {

Game3Spinner* Game3Spinner::instance = nullptr;
std::string Game3Spinner::PreDice1 = "6";
std::string Game3Spinner::PreDice2 = "6";
std::string Game3Spinner::DiceSelected1;
std::string Game3Spinner::DiceSelected2;

namespace {
// Bet() binds a reference to a field pointer, so the case without a manager needs a real null
// pointer variable to bind to.
InputField* noField = nullptr;

void Show(Node* n, bool on) {
    if (n) {
        n->SetActive(on);
    }
}

void Restart(Node* n) {
    // Hidden and shown again: its animation starts over.
    Show(n, false);
    Show(n, true);
}
} // namespace

void Game3Spinner::OnStart() {
    if (!instance) {
        instance = this;
    }
    std::fill(selectedDices.begin(), selectedDices.end(), 0);
    CoinsSelected = BetRules::ForGame(3).startSelection;
}

void Game3Spinner::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

BetField Game3Spinner::Bet() {
    InputField*& field = Game3Manager::instance ? Game3Manager::instance->inputField : noField;
    return BetField(BetRules::ForGame(3), field, CoinsSelected);
}

void Game3Spinner::Big() {
    // The side is locked during a round, so it cannot change between the throw and the scoring.
    // Big() and Small() each clear the other flag, which keeps at most one of them set.
    if (running_) {
        return;
    }
    big = 1;
    small = 0;
    Show(smalltext, false);
    Restart(bigtext);
}

void Game3Spinner::Small() {
    if (running_) {
        return;
    }
    big = 0;
    small = 1;
    Show(bigtext, false);
    Restart(smalltext);
}

bool Game3Spinner::SpinFunc() {
    // The running test short-circuits, so a second press during a round never reaches Start() and
    // its charge.
    if (running_ || !round_.Start(Bet(), CoinsSelected)) {
        return false;
    }
    running_ = true;
    Show(bttnspanel, false);
    Show(nav, false);
    return true;
}

bool Game3Spinner::Roll() {
    if (!SpinFunc()) {
        return false;
    }
    Show(totalimage, false);
    for (DiceScript* die : dice) {
        die->SpingNew();
    }
    if (SoundManager::instance) {
        SoundManager::instance->PlayEffect(SoundBank::Get("dice_shake"));
    }
    if (GameManager::instance) {
        GameManager::instance->Game3Spin();
    }
    return true;
}

void Game3Spinner::AutoBet() {
    if (running_) {
        return;
    }
    Bet().Quick(BetRules::ForGame(3).quickBet, [this] { return Roll(); });
}

void Game3Spinner::PickFace(Node* panel, std::string& shown, std::string& picked, int slot,
                            const std::string& n) {
    picked = n;
    // Text that does not parse as a number is kept as 0.
    selectedDices[static_cast<size_t>(slot)] = ParseBet(n).value_or(0);
    if (panel) {
        // The old face is found by the name still held in `shown`, so it has to be hidden before
        // `shown` takes the new name. Going from "6" to "4" hides child "6" and shows child "4";
        // picking the same face twice leaves it visible.
        Show(panel->Find(shown), false);
        Show(panel->Find(n), true);
    }
    shown = n;
    if (Game3Manager* manager = Game3Manager::instance) {
        Show(slot == 0 ? manager->dice1SelectionPanel : manager->dice2SelectionPanel, false);
        Show(manager->dices, true);
    }
}

void Game3Spinner::On_Dice_Selector1_Value_Changed(const std::string& diceNumber) {
    PickFace(Dice1LeftPanel, PreDice1, DiceSelected1, 0, diceNumber);
}

void Game3Spinner::On_Dice_Selector2_Value_Changed(const std::string& diceNumber) {
    PickFace(Dice2RightPanel, PreDice2, DiceSelected2, 1, diceNumber);
}

void Game3Spinner::IsPlayerWinOrNot() {
    if (!running_) {
        return; // only a roll is scored
    }
    // The faces are being scored, so the refund timer armed by DieRested() is no longer wanted.
    CancelCall(&Game3Spinner::CheckRead);
    total = DiceDetector::D1Value + DiceDetector::D2Value;
    Show(totalimage, true);
    if (totaltext) {
        totaltext->SetText(std::to_string(total));
    }
    if (d1value) {
        d1value->SetText(std::to_string(DiceDetector::D1Value));
    }
    if (d2value) {
        d2value->SetText(std::to_string(DiceDetector::D2Value));
    }
    // Big with 5 + 4 = 9 wins and small with 9 loses. With neither flag set, no total wins.
    const bool won = total != 7 && ((big == 1 && total > 7) || (small == 1 && total < 7));
    if (!won) {
        // A loss is settled immediately with a payout of 0; only the display is delayed. The
        // banner comes after 1 s and hide() after 3 s, so it stays up for about 2 s.
        round_.Settle(0);
        CallLater(&Game3Spinner::hide, 3.0f);
        StartRoutine(LoseLater());
        return;
    }
    // A bet of 1000 pays 2000. The payout is settled before the banner is scheduled, so closing
    // the result early changes only what is shown.
    winamount = CoinsSelected + kWinBonus;
    const int32_t balance = round_.Settle(winamount);
    if (Game3Manager* manager = Game3Manager::instance) {
        if (manager->scoretext) {
            manager->scoretext->SetText(FormatGold(winamount));
        }
        if (manager->playerCollectedGold) {
            manager->playerCollectedGold->SetText(FormatGold(balance));
        }
    }
    CallLater(&Game3Spinner::Win, 1.0f);
}

Routine Game3Spinner::LoseLater() {
    // This wait is a routine, so hide() ends it through StopAllRoutines(); the win banner is a
    // timed call and is cancelled there by name.
    co_await Seconds(1.0);
    Show(lose, true);
    if (SoundManager::instance) {
        SoundManager::instance->PlayLose();
    }
}

void Game3Spinner::Win() {
    // The closing time counts from the banner, not from the scoring, so a won round clears about 4
    // s after it was scored.
    CallLater(&Game3Spinner::hide, 3.0f);
    Show(win, true);
    if (SoundManager::instance) {
        SoundManager::instance->PlayWin();
    }
}

void Game3Spinner::hide() {
    // Also when the back key closes the result early: nothing of it may show up later.
    CancelCall(&Game3Spinner::Win);
    CancelCall(&Game3Spinner::hide);
    StopAllRoutines();
    running_ = false;
    Show(totalimage, false);
    if (totaltext) {
        totaltext->SetText("");
    }
    Show(win, false);
    Show(lose, false);
    Okay();
    Show(bttnspanel, true);
    Show(nav, true);
    Show(smalltext, false);
    Show(bigtext, false);
    // The side choice stays; its marker shows again with the controls.
    Show(big == 1 ? bigtext : (small == 1 ? smalltext : nullptr), true);
    if (SoundManager::instance) {
        SoundManager::instance->GameBgSound();
    }
}

void Game3Spinner::Okay() {
    Show(Dice1, true);
    Show(Dice2, true);
}

bool Game3Spinner::resultShowing() const {
    return (totalimage && totalimage->activeSelf()) || (win && win->activeSelf()) ||
           (lose && lose->activeSelf());
}

void Game3Spinner::DieRested() {
    // Each die reports on its own, so the wait starts only once all of them lie still; one that
    // settles early does not start it.
    const bool allRested =
        std::all_of(dice.begin(), dice.end(), [](DiceScript* d) { return d->rested(); });
    if (allRested && running_ && DiceDetector::onetime == 0) {
        CallLater(&Game3Spinner::CheckRead, kUnreadSeconds);
    }
}

void Game3Spinner::CheckRead() {
    if (!running_ || DiceDetector::onetime != 0) {
        return; // read after all: the evaluation is on its way
    }
    Log::Warn("dice: a die showed no face it could be read by (read {} and {}); the bet of {} "
              "is refunded",
              DiceDetector::D1Value, DiceDetector::D2Value, CoinsSelected);
    // The refund comes before hide(), because hide() reopens the controls for the next round.
    round_.Refund();
    if (GameManager::instance) {
        GameManager::instance->ShowNotice("A die could not be read: your bet is back");
    }
    hide();
}

} // namespace gild
