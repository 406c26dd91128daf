/*
 * Adds the zombie slot's own rules to the shared slot core through its overridden hooks: bet
 * changes, the mini-game bar, the unlock panel and the win display. OnStopped fills the bar and
 * latches launching_; OnSettled then either starts the mini-game or gives the controls back. While
 * launching_ is set, CancelInvokes also leaves the controls down, so no new spin can begin before
 * the scene changes.
 */
#include "themedslots/ZombieGameManager.h"

#include "engine/Node.h"
#include "engine/NumberFormat.h"
#include "engine/Saturating.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "shell/SavedKeys.h"
#include "shell/ZombieMiniBar.h"
#include "themedslots/SlotAds.h"

#include <string>

namespace gild {

// The base is built before betamount, so only its address may be used at this point; its value is
// not set until the base constructor has returned.
ZombieGameManager::ZombieGameManager()
    : SlotMachineCore({&amount, &betamount, &winamount, &win, saved::Credit.zombieSlot, 16000,
                       "more credit on the zombie slot"}) {}

float ZombieGameManager::winamount = 0;
int64_t ZombieGameManager::amount = 0;
int ZombieGameManager::win = 0;
ZombieGameManager* ZombieGameManager::instance = nullptr;

void ZombieGameManager::OnWake() {
    instance = this;
    SlotMachineCore::OnWake();
}

void ZombieGameManager::OnStart() {
    instance = this;
    SlotMachineCore::OnStart();
    if (MiniGameBar) {
        MiniGameBar->SetFillAmount(MiniGameBar->fillAmount() + ZombieMiniBar::miniloadvalue);
    }
}

void ZombieGameManager::OnFrame() {
    // Credit equal to the bet still allows a spin. This only switches the control off; Minus is
    // one place that switches it on again, and the next frame takes it away if the halved bet is
    // still too high.
    if (amount < betamount && betbttns[3]) {
        betbttns[3]->interactable = false;
    }
    SlotMachineCore::OnFrame();
}

void ZombieGameManager::OnStake() {
    ++adcount;
    if (freespingstext) {
        freespingstext->SetText("");
    }
    Show(coinseffect, false);
    saved::Set(saved::noofgames, SaturatingAdd(saved::Get(saved::noofgames, 0), 1));
}

void ZombieGameManager::OnStopped() {
    // The static value outlives the scene and is added to the bar in OnStart, so progress carries
    // over when the slot is reopened, at 0.02 a spin rather than the 0.03 shown here.
    ZombieMiniBar::miniloadvalue += 0.02f;
    if (MiniGameBar) {
        MiniGameBar->SetFillAmount(MiniGameBar->fillAmount() + 0.03f);
        // The mini-game opens once this spin is settled and paid.
        launching_ = launching_ || MiniGameBar->fillAmount() > 0.96f;
    }
    // The bar is clamped to 1 by the image, so "above 0.95" is the whole test: a bar
    // left at 1 levels up too.
    if (LevelBar && LevelBar->fillAmount() > 0.95f) {
        LevelUpNow();
    }
    Time::SetScale(0.95f);
}

void ZombieGameManager::OnLinesShown() {
    // Equality makes the panel appear at one count only: with the default 50 it shows at 50 and
    // not at 51. OnStake has already counted the current spin.
    if (saved::Get(saved::noofgames, 0) == nextlevelunlockvalue) {
        Play(slotunlock);
        Show(SlotUnlockPanel, true);
        StartRoutine(unlockpanelfalse());
    }
}

void ZombieGameManager::OnSettled(const SpinRecord& spin) {
    if (adcount > 12) {
        adcount = 0;
        slotads::AskInterstitial("thirteenth spin on the zombie slot");
    }
    if (spin.won) {
        ShowWin(spin);
        CallLater(&ZombieGameManager::CancelInvokes, 3.0f);
        CallLater(&ZombieGameManager::MoreCoins, 0.5f);
    }
    if (launching_) {
        // A multiplierTenths of 9 returns the controls at once, while a win of 10 or more keeps
        // them down until CancelInvokes runs 3 s later.
        StartRoutine(MiniGameLaunch()); // the controls stay down until the scene changes
    } else if (!spin.won || spin.multiplierTenths < 10) {
        ControlsBack();
    }
}

void ZombieGameManager::ShowWin(const SpinRecord& spin) {
    Play(win2sound);
    Play(winsound);
    if (winamounttext) {
        if (auto* a = winamounttext->node().Get<Animator>()) {
            a->Play("Pulse");
        }
    }
    // The banner says what the spin paid; the win box, the same number.
    const std::string paid = FormatNumber(static_cast<double>(spin.payout), "N0");
    if (winamounttext) {
        winamounttext->SetText(paid + "\n Win");
    }
    if (winamounttext2) {
        winamounttext2->SetText(paid);
    }
}

void ZombieGameManager::MoreCoins() {
    Show(coinseffect, true);
    Restart(MoreCoinseffect);
}

void ZombieGameManager::MoreCoins2() {
    Restart(MoreCoinseffect2);
}

void ZombieGameManager::CancelInvokes() {
    if (winamounttext) {
        if (auto* a = winamounttext->node().Get<Animator>()) {
            a->Play("Rest");
        }
        winamounttext->SetText("");
    }
    CancelCalls();
    Show(coinseffect, false);
    if (!launching_) {
        ControlsBack();
    }
}

Routine ZombieGameManager::MiniGameLaunch() {
    Close();
    co_await Seconds(0.1f);
    updateAmout();
    // Cleared before the scene changes, otherwise OnStart would add the old progress to the bar on
    // the next visit.
    ZombieMiniBar::miniloadvalue = 0;
    saved::Set(saved::lastscene, Scenes::Active().index);
    Scenes::Load(minigamescene);
}

Routine ZombieGameManager::unlockpanelfalse() {
    co_await Seconds(4.0f);
    Show(SlotUnlockPanel, false);
}

void ZombieGameManager::Add() {
    Play(bttnsound);
    if (Busy()) {
        return; // the spin being played keeps the bet it was staked at
    }
    // The credit must exceed the doubled bet, not just equal it: at a bet of 200, a credit of 400
    // is refused and 401 is accepted.
    if (betamount < BetLimit && amount > betamount * 2) {
        betamount *= 2;
    }
}

void ZombieGameManager::Minus() {
    Play(bttnsound);
    if (Busy()) {
        return;
    }
    if (betbttns[3]) {
        betbttns[3]->interactable = true;
    }
    if (betamount > MinBet) {
        betamount /= 2;
    }
}

void ZombieGameManager::rewardpanelOff() {
    Show(rewardpanel, false);
}

void ZombieGameManager::OnDestroy() {
    SlotMachineCore::OnDestroy();
    // Clears the pointer only if it is still this object, so a machine that has already registered
    // itself is not erased.
    if (instance == this) {
        instance = nullptr;
    }
}

} // namespace gild
