/*
 * Turns the three stored reel stops into a win or lose screen. It evaluates them with the same pay
 * table the spinner settles by, but pays nothing itself and only reads the balance. It therefore
 * has to run after the stops are stored and the round is settled, or the screen would show old
 * symbols or a balance without the win.
 */
#include "casino/Game4Manager.h"

#include "casino/CasinoFormat.h"
#include "casino/CasinoWallet.h"
#include "casino/Game4Spinner.h"
#include "casino/GameManager.h"
#include "casino/SoundManager.h"
#include "casino/SpinnerPayTable.h"
#include "engine/Node.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace gild {

Game4Manager* Game4Manager::instance = nullptr;

void Game4Manager::OnStart() {
    if (!instance) {
        instance = this;
    }
    if (inputField) {
        inputField->SetText("100");
    }
}

void Game4Manager::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void Game4Manager::ShowGoldScrn(int bet) {
    tempScoreCount = bet;
    const auto result =
        SpinnerPayTable::Evaluate(Game4Spinner::holder1ImageIndex, Game4Spinner::holder2ImageIndex,
                                  Game4Spinner::holder3ImageIndex, bet);
    if (result.kind == SpinnerPayTable::Kind::Lose) {
        if (losescr) {
            losescr->SetActive(true);
        }
        if (SoundManager::instance) {
            SoundManager::instance->PlayLose();
        }
        return;
    }
    const int32_t balance = CasinoWallet::Balance();
    // Capped before narrowing, so a win beyond 2147483647 shows as that maximum instead of
    // wrapping.
    winningAmount = static_cast<int>(std::min<int64_t>(result.win, INT32_MAX));
    if (result.kind == SpinnerPayTable::Kind::ThreeOfAKind && GameManager::instance) {
        GameManager::instance->CongratsEffectToggle();
    }
    if (scoretext) {
        scoretext->SetText(FormatGold(winningAmount));
    }
    if (resultText) {
        // Every winning kind other than three of a kind gets the diamond text, so a new kind in
        // the pay table would need its own wording here.
        resultText->SetText(result.kind == SpinnerPayTable::Kind::ThreeOfAKind
                                ? "Three of a kind pays " + std::to_string(result.multiplier) +
                                      " times the bet"
                                : "A pair with the diamond pays 30 times the bet");
    }
    if (goldScrn) {
        goldScrn->SetActive(true);
    }
    if (playerCollectedGold) {
        playerCollectedGold->SetText(FormatGold(balance));
    }
    if (SoundManager::instance) {
        SoundManager::instance->PlayWin();
    }
}

void Game4Manager::goldScrnToggle() {
    if (goldScrn) {
        goldScrn->SetActive(false);
    }
}

} // namespace gild
