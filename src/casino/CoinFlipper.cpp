/*
 * Runs one coin flip at a time, from the player's call to the payout. FlipCoin starts the round,
 * hides the controls, draws the side and schedules StopCoin, which reveals that side and settles
 * the round; CloseResult then brings the controls back. The flipping_ flag spans the time between
 * the first two and blocks new calls, resets and flips. The bet field and win screen belong to
 * Game2Manager, reached through its instance pointer.
 */
#include "casino/CoinFlipper.h"

#include "casino/CasinoWallet.h"
#include "casino/Game2Manager.h"
#include "casino/GameManager.h"
#include "casino/HeadTailAnimScript.h"
#include "casino/SoundManager.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/anim/Animator.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Text.h"

namespace gild {
namespace {
// Gives Bet() a null pointer to bind its reference to while no Game2Manager exists.
InputField* noField = nullptr;

// Accepts null, so a part that was not wired is skipped.
void Show(Node* n, bool on) {
    if (n) {
        n->SetActive(on);
    }
}
} // namespace

BetField CoinFlipper::Bet() {
    InputField*& field = Game2Manager::instance ? Game2Manager::instance->inputField : noField;
    return BetField(BetRules::ForGame(2), field, CoinsSelected);
}

// Speed 0 keeps the coin still until the first flip.
void CoinFlipper::OnWake() {
    if (!anim) {
        anim = node().Get<Animator>();
    }
    if (anim) {
        anim->SetSpeed(0);
    }
    CoinsSelected = BetRules::ForGame(2).startSelection;
}

void CoinFlipper::HeadOrTailSelect(int temp) {
    // The side is already drawn during a flip, so the call must not change now.
    if (flipping_) {
        return;
    }
    userSelected = temp;
    if (HeadTailAnimScript* banner = HeadTailAnimScript::instance) {
        if (banner->headTailAnimTxt) {
            banner->headTailAnimTxt->SetText(temp == 1 ? "Head Selected" : "Tail Selected");
        }
        banner->PlayHeadTailAnimation();
    }
    for (int side = 1; side <= 2; ++side) {
        Show(chosenMarks[static_cast<size_t>(side)], side == temp);
    }
    // The faces of the last flip go; the bet the player set stays.
    Show(coins[1], false);
    Show(coins[2], false);
}

void CoinFlipper::ResetGame() {
    if (flipping_) {
        return;
    }
    Show(coins[1], false);
    Show(coins[2], false);
    Bet().SetFieldText(BetRules::ForGame(2).resetBet);
}

bool CoinFlipper::FlipCoin() {
    // The flag is tested first: a second request during a flip stops there and never reaches
    // Start, so it is not charged.
    if (flipping_ || !round_.Start(Bet(), CoinsSelected)) {
        return false;
    }
    GameManager* hub = GameManager::instance;
    flipping_ = true;
    Show(BttnsPanel, false);
    Show(nav, false);
    Show(losescr, false);
    if (Game2Manager::instance) {
        Game2Manager::instance->goldScrnToggle();
    }
    Show(coins[1], false);
    Show(coins[2], false);
    // The result must be 1 or 2: StopCoin uses it as an index into coins, whose slot 0 stays
    // empty.
    headOrTail = Random::Range(1, 3);
    if (anim) {
        anim->Play("Spin");
        anim->SetSpeed(1);
    }
    CallLater(&CoinFlipper::StopCoin, kFlipSeconds);
    hub->Game2Spin();
    if (SoundManager::instance) {
        SoundManager::instance->Game2CoinSound();
    }
    return true;
}

void CoinFlipper::StopCoin() {
    flipping_ = false;
    if (anim) {
        anim->SetSpeed(0);
        anim->Play("Rest");
    }
    Show(coins[static_cast<size_t>(headOrTail)], true);
    if (headOrTail == userSelected) {
        // The stake was charged at the start, so a bet of 100 pays 200, a gain of 100. Widening
        // before use keeps large bets from overflowing: twice 1,500,000,000 does not fit in 32
        // bits.
        round_.Settle(2 * static_cast<int64_t>(CoinsSelected));
        if (Game2Manager::instance) {
            Game2Manager::instance->ShowGoldScrn(CoinsSelected);
        }
    } else {
        // A lost round is settled too, with nothing paid, so that it ends.
        round_.Settle(0);
        Show(losescr, true);
        if (SoundManager::instance) {
            SoundManager::instance->PlayLose();
        }
    }
}

void CoinFlipper::CloseResult() {
    Show(losescr, false);
    if (Game2Manager::instance) {
        Game2Manager::instance->goldScrnToggle();
    }
    Show(BttnsPanel, true);
    Show(nav, true);
    if (SoundManager::instance) {
        SoundManager::instance->GameBgSound();
    }
}

void CoinFlipper::AutoBet() {
    if (flipping_) {
        return;
    }
    Bet().Quick(BetRules::ForGame(2).quickBet, [this] { return FlipCoin(); });
}

void CoinFlipper::OnPointerDrag(const PointerEvent& e) {
    Dragged(e);
}

void CoinFlipper::OnPointerUp(const PointerEvent& e) {
    Dragged(e);
}

void CoinFlipper::Dragged(const PointerEvent& e) {
    // A drag of more than a few pixels over the coin flips it, once: the moves that follow
    // while it spins do nothing.
    constexpr float kDragPixels = 12;
    // Measured from the press, not the last move: 9 across and 8 down is about 12.04 and flips; 8
    // and 8 is about 11.3 and does not.
    if ((e.position - e.pressPosition).Length() >= kDragPixels) {
        FlipCoin();
    }
}

} // namespace gild
