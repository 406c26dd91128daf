/*
 * Plays out a line-slot spin on top of the shared core: OnStake clears the last spin's displays,
 * OnStopped looks at the level bar, and OnSettled schedules the win show with CallLater. Credit,
 * bet and multiplier sum are class-wide variables that the core reaches through the pointers given
 * to its constructor. The delayed steps run until CancelInvokes drops what is left and returns the
 * controls, so their delays must keep their order.
 */
#include "themedslots/SlotGameManager.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/NumberFormat.h"
#include "engine/Saturating.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/SavedKeys.h"
#include "themedslots/BonusRoundChecking.h"
#include "themedslots/SlotAds.h"

#include <string>

namespace gild {

float SlotGameManager::winamountN = 0;
int64_t SlotGameManager::amountN = 0;
int64_t SlotGameManager::betamount = 0;
int SlotGameManager::win = 0;
SlotGameManager* SlotGameManager::instance = nullptr;

SlotGameManager::SlotGameManager()
    : SlotMachineCore({&amountN, &betamount, &winamountN, &win, saved::Credit.lineSlot, 5000,
                       "more credit on the line slot"}) {}

void SlotGameManager::OnWake() {
    // Set before the core wakes, so code run from there can already find this machine.
    instance = this;
    SlotMachineCore::OnWake();
    Application::SetTargetFrameRate(60);
}

void SlotGameManager::OnEnable() {
    SetButtons(true);
}

void SlotGameManager::OnStart() {
    previouslineNo = 0;
    SlotMachineCore::OnStart();
}

void SlotGameManager::OnStake() {
    if (previouslineNo >= 0 && previouslineNo < static_cast<int>(alllines.size()) &&
        alllines[static_cast<size_t>(previouslineNo)]) {
        alllines[static_cast<size_t>(previouslineNo)]->SetActive(false);
    }
    BonusRoundChecking::bonusonetime = 0;
    Show(Bigwin, false);
}

void SlotGameManager::OnStopped() {
    if (LevelBar && LevelBar->fillAmount() > 0.96f) {
        // Settlement comes 0.7 s after the stop and CancelInvokes 3 s later, so this 2 s call has
        // run before that spin's CancelCalls could drop it.
        CallLater(&SlotGameManager::unlocknewlevel, 2.0f);
    }
}

void SlotGameManager::OnSettled(const SpinRecord& spin) {
    StartRoutine(unlockpanelfalse());
    if (!spin.won) {
        ControlsBack();
        return;
    }
    // The payout is already paid and stored; the credit display counts it in 1 s later.
    shownPayout_ = spin.payout;
    // The sum is counted in tenths: 50 is 5.0 and not yet a big win, 51 is. Below, 9 tenths hands
    // the controls back at once, while 10 waits for CancelInvokes.
    bigWin_ = spin.multiplierTenths > 50;
    HoldPayoutBack(spin.payout);
    if (spin.multiplierTenths < 10) {
        ControlsBack();
    }
    Play(winsound);
    CallLater(&SlotGameManager::winningamount, 1.0f);
    CallLater(&SlotGameManager::CoinsSpwan, 1.0f);
    CallLater(&SlotGameManager::CancelInvokes, 3.0f);
    CallLater(&SlotGameManager::MoreCoins, 0.5f);
    ++wincount;
    if (wincount >= 7) {
        wincount = 0;
        slotads::AskInterstitial("seventh win on the line slot");
    }
}

// The level is read after the wait, so a change during those 4 s counts. Level 3 lights marker 2;
// level 0 gives index -1 and lights none.
Routine SlotGameManager::unlockpanelfalse() {
    co_await Seconds(4.0f);
    const int k = SaturatingAdd(levelno, -1);
    if (k >= 0 && k < static_cast<int>(Unlocked.size()) && Unlocked[static_cast<size_t>(k)]) {
        Unlocked[static_cast<size_t>(k)]->SetActive(true);
    }
    Show(SlotUnlockPanel, false);
}

void SlotGameManager::winningamount() {
    Log::Info("Line slot multiplier sum {}", winamountN);
    if (bigWin_) {
        Show(Bigwin, true);
        Play(BigWinSound);
    }
    RevealPayout();
}

void SlotGameManager::CoinsSpwan() {
    Play(coinssound);
    if (winamounttext) {
        if (Animator* a = winamounttext->node().Get<Animator>()) {
            a->Play("Pulse");
        }
    }
    if (shownPayout_ > 0) {
        const std::string p = FormatNumber(static_cast<double>(shownPayout_), "N0");
        if (winamounttext) {
            winamounttext->SetText(p + "\n WIN");
        }
        if (winamounttext2) {
            winamounttext2->SetText(p);
        }
    }
    // Books itself again every 0.1 s, about twenty rounds between 1 s and 3 s after the
    // settlement, until CancelCalls ends the chain.
    CallLater(&SlotGameManager::CoinsSpwan, 0.1f);
}

void SlotGameManager::CancelInvokes() {
    if (winamounttext) {
        if (Animator* a = winamounttext->node().Get<Animator>()) {
            a->Play("Rest");
        }
        winamounttext->SetText("");
    }
    Show(Bigwin, false);
    // This also drops a winningamount still waiting, so RevealPayout follows to show the held
    // payout in any case.
    CancelCalls();
    RevealPayout();
    ControlsBack();
}

void SlotGameManager::MoreCoins() {
    Restart(MoreCoinseffect);
    CallLater(&SlotGameManager::MoreCoins2, 1.0f);
}

void SlotGameManager::MoreCoins2() {
    Restart(MoreCoinseffect2);
}

void SlotGameManager::unlocknewlevel() {
    LevelUpNow();
    Show(SlotUnlockPanel, true);
    StartRoutine(unlockpanelfalse());
}

// With a step of 100 and a credit of 450, a bet of 300 goes to 400; the next press makes 500,
// which is past the credit, and wraps to MinBet. A bet already equal to the credit wraps too.
void SlotGameManager::Add() {
    Play(bttnsound);
    if (Busy()) {
        return; // the spin being played keeps the bet it was staked at
    }
    if (amountN > betamount) {
        betamount += AddBetamount;
        if (betamount > amountN) {
            betamount = MinBet;
        }
        if (betamount > BetLimit) {
            betamount = MinBet;
        }
    } else {
        betamount = MinBet;
    }
}

void SlotGameManager::autospin_panel() {
    Play(bttnsound);
    const bool wasOpen = autoSpinstate;
    autoSpinstate = !autoSpinstate;
    Show(Autospinpanel, !wasOpen);
}

// A negative count is stored as 0. The panel call is a toggle, so it is made only while the panel
// is open; otherwise it would open it.
void SlotGameManager::StartAutoSpin(int spins) {
    autoSpinsLeft = spins > 0 ? spins : 0;
    if (autoSpinstate) {
        autospin_panel();
    }
}

// An index outside alllines just hides the line on show and leaves previouslineNo as it was.
void SlotGameManager::Patternlines(int lineno) {
    const int n = static_cast<int>(alllines.size());
    if (previouslineNo >= 0 && previouslineNo < n &&
        alllines[static_cast<size_t>(previouslineNo)]) {
        alllines[static_cast<size_t>(previouslineNo)]->SetActive(false);
    }
    if (lineno >= 0 && lineno < n && alllines[static_cast<size_t>(lineno)]) {
        alllines[static_cast<size_t>(lineno)]->SetActive(true);
        previouslineNo = lineno;
    }
}

void SlotGameManager::shopOnOff(bool value) {
    Play(bttnsound);
    Show(ShopPanel, value);
}

void SlotGameManager::PayoutOnOff(bool value) {
    Play(bttnsound);
    Show(PayoutPanel, value);
    if (value) {
        slotads::HideBanner();
    } else {
        slotads::AskInterstitial("pay table closed");
        slotads::ShowBanner();
    }
}

void SlotGameManager::OnDestroy() {
    SlotMachineCore::OnDestroy();
    // Another machine may have taken over instance by now, and its pointer must survive this one's
    // end.
    if (instance == this) {
        instance = nullptr;
    }
}

} // namespace gild
