/*
 * Runs a five-reel spin as a sequence of phases driven from OnFrame. SpinControl starts the reels
 * and Spin takes the stake; once the reels rest, a delayed call to Active shows the pay lines, and
 * when these have checked, Settle pays and hands the record to OnSettled. `phase_` guards the
 * order: Busy holds until ControlsBack, InPlay only until the settlement. Stake and payout both go
 * through AddCredit, which moves memory and store together, while `unshown_` lowers only the
 * displayed figure.
 */
#include "themedslots/SlotMachineCore.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/NumberFormat.h"
#include "engine/Random.h"
#include "engine/Saturating.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "platform/Vibration.h"
#include "shell/SavedKeys.h"
#include "themedslots/Detector.h"
#include "themedslots/SlotAds.h"
#include "themedslots/SpriteMoving.h"
#include "themedslots/WinningLine.h"

#include <algorithm>
#include <string>

namespace gild {

void SlotMachineCore::OnWake() {
    credit() = std::clamp<int64_t>(saved::Get(saved::Credit, values_.defaultCredit), 0, kCreditTop);
    // Starts equal to the loaded credit, so StoreCreditIfChanged writes nothing until the credit
    // moves without AddCredit.
    lastStored_ = credit();
}

void SlotMachineCore::OnStart() {
    levelno = saved::Get(saved::Level, saved::Level.slotScreens);
    if (LevelBar) {
        LevelBar->SetFillAmount(saved::Get(saved::LevelBar, levelno, 0.0f));
    }
    bet() = MinBet;
    if (leveltext) {
        leveltext->SetText("LEVEL " + std::to_string(levelno));
    }
    playerOnline = Random::Range(500, 1201);
    if (playerCountText) {
        playerCountText->SetText(std::to_string(playerOnline));
    }
    StartRoutine(PlayersOnline());
}

// A payout held back is already in the credit and is subtracted for display only: 1,300 with 300
// unshown reads 1,000.
int64_t SlotMachineCore::ShownCredit() const {
    return std::max<int64_t>(0, *values_.credit - unshown_);
}

// A null entry counts as still turning, so all five `sp` must be set or the spin never leaves
// Reeling.
bool SlotMachineCore::AllStopped() const {
    for (SpriteMoving* reel : sp) {
        if (!reel || !reel->istopped) {
            return false;
        }
    }
    return true;
}

bool SlotMachineCore::Busy() const {
    return phase_ != Phase::Idle;
}

bool SlotMachineCore::InPlay() const {
    return phase_ == Phase::Reeling || phase_ == Phase::Stopped || phase_ == Phase::Checking;
}

void SlotMachineCore::OnFrame() {
    credit() = std::clamp<int64_t>(credit(), 0, kCreditTop);
    if (bettext) {
        bettext->SetText(FormatNumber(static_cast<double>(bet()), "N0"));
    }
    if (amountext) {
        amountext->SetText(FormatNumber(static_cast<double>(ShownCredit()), "N0"));
    }
    if (winPlate && winamounttext) {
        const bool on = !winamounttext->text().empty();
        if (winPlate->activeSelf() != on) {
            winPlate->SetActive(on);
        }
    }
    if (phase_ == Phase::Reeling && AllStopped()) {
        phase_ = Phase::Stopped;
        if (Spinsound) {
            Spinsound->Stop();
        }
        // AllStopped is false from here until the first reel reports a stop again.
        sp[0]->istopped = false;
        CallLater(&SlotMachineCore::Active, 0.2f);
        if (LevelBar) {
            // At 0.04 a spin an empty bar takes 25 spins to fill. The value is stored under the
            // current level, so progress is kept per level.
            LevelBar->SetFillAmount(LevelBar->fillAmount() + 0.04f);
            saved::Set(saved::LevelBar, levelno, LevelBar->fillAmount());
        }
        OnStopped();
    }
    if (phase_ == Phase::Checking) {
        // With no pay lines this stays true and the spin settles at once, paying nothing.
        bool all = true;
        for (WinningLine* line : paylines) {
            all = all && line->checked;
        }
        if (all) {
            Settle();
        }
    }
    if (autoSpinsLeft > 0 && phase_ == Phase::Idle &&
        (!spinButton || (spinButton->interactable && spinButton->node().activeInHierarchy()))) {
        // Counted before the start: 10 left becomes 9, and the next one waits until ControlsBack
        // makes the phase Idle again.
        --autoSpinsLeft;
        SpinControl();
        if (phase_ == Phase::Idle) {
            autoSpinsLeft = 0; // out of credit: the auto-spin ends
        }
    }
}

void SlotMachineCore::SpinControl() {
    if (closed_ || Busy()) {
        return; // the spin being played keeps its bet; the press waits for the controls
    }
    if (credit() < bet() || bet() <= 0) {
        Play(bttnsound);
        if (NoCreditNotice) {
            NoCreditNotice->SetActive(true);
            // Dropping the earlier call gives a repeated press its full 2 s; otherwise the first
            // timer would hide the notice early.
            CancelCall(&SlotMachineCore::HideNotice);
            CallLater(&SlotMachineCore::HideNotice, 2.0f);
        }
        if (onetime == 0) {
            Show(RewardAdButton, true);
        }
        return;
    }
    // The reels test the credit before the stake is taken, as Spin does: both see the
    // same credit and bet, so either all five start and the spin is taken, or nothing.
    for (SpriteMoving* reel : sp) {
        if (reel) {
            reel->Rotating();
        }
    }
    Spin();
}

void SlotMachineCore::Close() {
    closed_ = true;
    autoSpinsLeft = 0;
}

bool SlotMachineCore::Spin() {
    if (closed_ || Busy() || credit() < bet() || bet() <= 0) {
        return false;
    }
    Vibration::Vibrate(40);
    if (Spinsound) {
        Spinsound->Play();
    }
    Play(bttnsound);
    // A pending HideNotice is dropped too, which is why the notice is hidden directly below.
    CancelCalls();
    // A win still held back from the last spin is counted in now, so the shown credit falls by the
    // new stake alone.
    RevealPayout();
    Show(NoCreditNotice, false);
    if (winamounttext) {
        winamounttext->SetText("");
    }
    SetButtons(false);
    current_ = SpinRecord{};
    current_.bet = bet();
    current_.stake = bet();
    AddCredit(-current_.stake);
    ++stakedSpins_;
    phase_ = Phase::Reeling;
    HoldRound(true);
    if (credit() < values_.rewardOfferBelow && onetime == 0) {
        Show(RewardAdButton, true);
    }
    OnStake();
    return true;
}

// The sum is zeroed before `Lines` goes active because LineWon adds to it; zeroing it afterwards
// could lose a win.
void SlotMachineCore::Active() {
    *values_.sum = 0;
    if (winamounttext2) {
        winamounttext2->SetText("");
    }
    phase_ = Phase::Checking;
    if (Lines) {
        Lines->SetActive(true);
    }
    OnLinesShown();
}

// Stops at the shorter of the two lists; a null detector leaves an empty name in its cell.
void SlotMachineCore::ReadGrid(SpinRecord& r) const {
    for (size_t k = 0; k < window.size() && k < r.grid.size(); ++k) {
        r.grid[k] = window[k] ? window[k]->BlockName : std::string();
    }
}

void SlotMachineCore::Settle() {
    current_.multiplierTenths = 0;
    current_.won = false;
    for (WinningLine* line : paylines) {
        if (line->won) {
            current_.won = true;
            // Whole tenths keep the sum exact: lines of 15 and 5 make 20, and a bet of 100 then
            // pays 100 + 100 * 20 / 10 = 300.
            current_.multiplierTenths += line->tenths;
        }
    }
    ReadGrid(current_);
    // Pays the bet it was staked at plus that bet times the summed multipliers; a part of
    // a credit below one is not paid.
    current_.payout =
        current_.won ? current_.bet + current_.bet * current_.multiplierTenths / 10 : 0;
    if (current_.payout > 0) {
        AddCredit(current_.payout);
    }
    Log::Info("Spin settled: bet {} stake {} multiplier {}.{} payout {}", current_.bet,
              current_.stake, current_.multiplierTenths / 10, current_.multiplierTenths % 10,
              current_.payout);
    last_ = current_;
    ++settledSpins_;
    *values_.win = 0;
    // Shown ends InPlay but not Busy: a way out may run now, while a new spin still waits for
    // ControlsBack.
    phase_ = Phase::Shown;
    HoldRound(false);
    OnSettled(last_);
    if (afterSettle_) {
        // Taken out and cleared before the call, so `fn` runs from its own copy and may set
        // `afterSettle_` anew without destroying itself.
        auto fn = std::move(afterSettle_);
        afterSettle_ = nullptr;
        fn();
    }
}

// Feeds only the displayed sum and the win flag; Settle works the payout from the tenths of
// `paylines`.
void SlotMachineCore::LineWon(float points) {
    *values_.sum += points;
    *values_.win = 1;
}

void SlotMachineCore::ControlsBack() {
    if (InPlay()) {
        return; // a spin not yet settled keeps its controls down
    }
    SetButtons(true);
    phase_ = Phase::Idle;
}

// In the Shown phase `fn` runs at once, since the payout is already in the credit. It must hold a
// callable.
void SlotMachineCore::WhenSettled(std::function<void()> fn) {
    if (InPlay()) {
        afterSettle_ = std::move(fn);
        return;
    }
    fn();
}

// The store receives the difference, not the new total, so credit added to it elsewhere is kept.
int64_t SlotMachineCore::AddCredit(int64_t amount) {
    int64_t& c = credit();
    c = std::clamp<int64_t>(c + amount, 0, kCreditTop);
    saved::AddTo(saved::Credit, values_.defaultCredit, amount);
    lastStored_ = c;
    return c;
}

void SlotMachineCore::StoreCreditIfChanged() {
    // Every change is stored as it happens; this only catches a credit set without the
    // store, so it never overwrites what a reward or the box guess added on disk.
    if (credit() != lastStored_) {
        updateAmout();
    }
}

// Writes the whole total over the stored one. The clamp keeps it within `kCreditTop`, the largest
// int32_t, so the cast loses nothing.
void SlotMachineCore::updateAmout() {
    lastStored_ = std::clamp<int64_t>(credit(), 0, kCreditTop);
    saved::Set(saved::Credit, static_cast<int32_t>(lastStored_));
}

void SlotMachineCore::MaxBet() {
    Play(bttnsound);
    if (Busy()) {
        return;
    }
    // Strictly above: a credit of exactly `BetLimit` leaves the bet as it was.
    if (credit() > BetLimit) {
        bet() = BetLimit;
    }
}

void SlotMachineCore::watchVideo() {
    // A count above zero keeps SpinControl and Spin from showing the offer again in this visit.
    ++onetime;
    Show(RewardAdButton, false);
    StoreCreditIfChanged();
    slotads::AskRewarded(values_.rewardReason);
}

// The round lasts as long as the object in `round_`, so destroying the machine in mid-spin ends it
// as well.
void SlotMachineCore::HoldRound(bool on) {
    if (on) {
        round_.emplace();
    } else {
        round_.reset();
    }
}

void SlotMachineCore::LevelUpNow() {
    if (LevelBar) {
        LevelBar->SetFillAmount(0);
    }
    levelno = SaturatingAdd(levelno, 1);
    saved::Set(saved::Level, levelno);
    if (leveltext) {
        leveltext->SetText("LEVEL " + std::to_string(levelno));
    }
    Play(levelupsound);
}

void SlotMachineCore::HideNotice() {
    Show(NoCreditNotice, false);
}

Routine SlotMachineCore::PlayersOnline() {
    co_await Seconds(10.0f);
    for (;;) {
        // The steps lean upward, so the figure tends to climb until the clamp holds it at 1500.
        playerOnline = std::clamp(playerOnline + Random::Range(-2, 10), 500, 1500);
        if (playerCountText) {
            playerCountText->SetText(std::to_string(playerOnline));
        }
        co_await Seconds(10.0f);
    }
}

void SlotMachineCore::SetButtons(bool interactable) {
    for (Button* b : betbttns) {
        if (b) {
            b->interactable = interactable;
        }
    }
}

void SlotMachineCore::Play(const AudioClipPtr& clip) {
    if (audio && clip) {
        audio->PlayOneShot(clip);
    }
}

// Switched off first so that an effect still active from the last win starts over.
void SlotMachineCore::Restart(Node* effect) {
    if (effect) {
        effect->SetActive(false);
        effect->SetActive(true);
    }
}

void SlotMachineCore::Show(Node* n, bool on) {
    if (n) {
        n->SetActive(on);
    }
}

void SlotMachineCore::OnDestroy() {
    StoreCreditIfChanged();
}

void SlotMachineCore::OnAppPause(bool paused) {
    if (paused) {
        StoreCreditIfChanged();
    }
}

} // namespace gild
