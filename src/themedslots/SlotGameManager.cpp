#include "themedslots/SlotGameManager.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/NumberFormat.h"
#include "engine/Random.h"
#include "engine/Saturating.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "platform/Vibration.h"
#include "shell/SavedKeys.h"
#include "themedslots/BonusRoundChecking.h"
#include "themedslots/SlotAds.h"
#include "themedslots/SpriteMoving.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace gild {

float SlotGameManager::winamountN = 0;
float SlotGameManager::amountN = 0;
float SlotGameManager::betamount = 0;
int SlotGameManager::win = 0;
SlotGameManager* SlotGameManager::instance = nullptr;

namespace {
std::string Whole(float v) {
    return std::to_string(static_cast<long long>(std::lround(v)));
}
} // namespace

void SlotGameManager::OnWake() {
    instance = this;
    amountN = static_cast<float>(saved::Get(saved::Credit, saved::Credit.lineSlot));
    lastStored_ = StoredForm();
    Application::SetTargetFrameRate(60);
}

void SlotGameManager::OnEnable() {
    SetButtons(true);
}

void SlotGameManager::OnStart() {
    previouslineNo = 0;
    levelno = saved::Get(saved::Level, saved::Level.slotScreens);
    if (LevelBar) {
        LevelBar->SetFillAmount(saved::Get(saved::LevelBar, levelno, 0.0f));
    }
    betamount = static_cast<float>(MinBet);
    if (leveltext) {
        leveltext->SetText("LEVEL " + std::to_string(levelno));
    }
    playerOnline = Random::Range(500, 1201);
    if (playerCountText) {
        playerCountText->SetText(std::to_string(playerOnline));
    }
    StartRoutine(PlayersOnline());
}

void SlotGameManager::OnFrame() {
    if (bettext) {
        bettext->SetText(FormatNumber(betamount, "0"));
    }
    if (amountext) {
        amountext->SetText(FormatNumber(amountN, "N0"));
    }
    if (amountN < 0) {
        amountN = 0;
    }
    if (AllStopped()) {
        if (Spinsound) {
            Spinsound->Stop();
        }
        sp[0]->istopped = false;
        CallLater(&SlotGameManager::Active, 0.2f);
        if (LevelBar) {
            LevelBar->SetFillAmount(LevelBar->fillAmount() + 0.04f);
            saved::Set(saved::LevelBar, levelno, LevelBar->fillAmount());
            if (LevelBar->fillAmount() > 0.96f) {
                CallLater(&SlotGameManager::unlocknewlevel, 2.0f);
            }
        }
    }
    if (win == 1) {
        Play(winsound);
        CallLater(&SlotGameManager::winningamount, 1.0f);
        CallLater(&SlotGameManager::CoinsSpwan, 1.0f);
        CallLater(&SlotGameManager::CancelInvokes, 3.0f);
        CallLater(&SlotGameManager::MoreCoins, 0.5f);
        ++wincount;
        win = 0;
        if (wincount >= 7) {
            wincount = 0;
            slotads::AskInterstitial("seventh win on the line slot");
        }
    }
    if (autoSpinsLeft > 0 && betbttns[2] && betbttns[2]->interactable &&
        betbttns[2]->node().activeInHierarchy()) {
        --autoSpinsLeft;
        SpinControl();
        if (!spinning_) {
            autoSpinsLeft = 0; // out of credit: the auto-spin ends
        }
    }
}

bool SlotGameManager::AllStopped() const {
    for (SpriteMoving* reel : sp) {
        if (!reel || !reel->istopped) {
            return false;
        }
    }
    return true;
}

bool SlotGameManager::Busy() const {
    return spinning_;
}

void SlotGameManager::SpinControl() {
    if (amountN < betamount) {
        Play(bttnsound);
        if (NoCreditNotice) {
            NoCreditNotice->SetActive(true);
            CancelCall(&SlotGameManager::HideNotice);
            CallLater(&SlotGameManager::HideNotice, 2.0f);
        }
        if (RewardAdButton && onetime == 0) {
            RewardAdButton->SetActive(true);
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

bool SlotGameManager::Spin() {
    if (amountN < betamount) {
        return false;
    }
    Vibration::Vibrate(40);
    if (Spinsound) {
        Spinsound->Play();
    }
    Play(bttnsound);
    CancelCalls();
    if (NoCreditNotice) {
        NoCreditNotice->SetActive(false);
    }
    if (winamounttext) {
        winamounttext->SetText("");
    }
    SetButtons(false);
    spinning_ = true;
    amountN -= betamount;
    updateAmout();
    if (previouslineNo >= 0 && previouslineNo < static_cast<int>(alllines.size()) &&
        alllines[static_cast<size_t>(previouslineNo)]) {
        alllines[static_cast<size_t>(previouslineNo)]->SetActive(false);
    }
    BonusRoundChecking::bonusonetime = 0;
    if (amountN < 5000 && onetime == 0 && RewardAdButton) {
        RewardAdButton->SetActive(true);
    }
    return true;
}

void SlotGameManager::Active() {
    winamountN = 0;
    if (winamounttext2) {
        winamounttext2->SetText("");
    }
    if (Lines) {
        Lines->SetActive(true);
    }
    CallLater(&SlotGameManager::ActiveButtons, 0.5f);
}

void SlotGameManager::ActiveButtons() {
    if (winamountN < 1) {
        SetButtons(true);
        spinning_ = false;
    }
    StartRoutine(unlockpanelfalse());
}

Routine SlotGameManager::unlockpanelfalse() {
    co_await Seconds(4.0f);
    const int k = SaturatingAdd(levelno, -1);
    if (k >= 0 && k < static_cast<int>(Unlocked.size()) && Unlocked[static_cast<size_t>(k)]) {
        Unlocked[static_cast<size_t>(k)]->SetActive(true);
    }
    if (SlotUnlockPanel) {
        SlotUnlockPanel->SetActive(false);
    }
}

void SlotGameManager::winningamount() {
    Log::Info("Line slot multiplier sum {}", winamountN);
    if (winamountN > 5) {
        if (Bigwin) {
            Bigwin->SetActive(true);
        }
        Play(BigWinSound);
    }
    amountN += betamount + betamount * winamountN;
    updateAmout();
}

void SlotGameManager::CoinsSpwan() {
    Play(coinssound);
    if (winamounttext) {
        if (Animator* a = winamounttext->node().Get<Animator>()) {
            a->Play("Pulse");
        }
    }
    const float p = betamount + betamount * winamountN;
    if (p > 0) {
        if (winamounttext) {
            winamounttext->SetText(Whole(p) + "\n WIN");
        }
        if (winamounttext2) {
            winamounttext2->SetText(Whole(p));
        }
    }
    CallLater(&SlotGameManager::CoinsSpwan, 0.1f);
}

void SlotGameManager::CancelInvokes() {
    if (winamounttext) {
        if (Animator* a = winamounttext->node().Get<Animator>()) {
            a->Play("Rest");
        }
        winamounttext->SetText("");
    }
    if (Bigwin) {
        Bigwin->SetActive(false);
    }
    CancelCalls();
    SetButtons(true);
    spinning_ = false;
}

void SlotGameManager::MoreCoins() {
    Restart(MoreCoinseffect);
    CallLater(&SlotGameManager::MoreCoins2, 1.0f);
}

void SlotGameManager::MoreCoins2() {
    Restart(MoreCoinseffect2);
}

void SlotGameManager::unlocknewlevel() {
    if (LevelBar) {
        LevelBar->SetFillAmount(0);
    }
    levelno = SaturatingAdd(levelno, 1);
    saved::Set(saved::Level, levelno);
    if (leveltext) {
        leveltext->SetText("LEVEL " + std::to_string(levelno));
    }
    Play(levelupsound);
    if (SlotUnlockPanel) {
        SlotUnlockPanel->SetActive(true);
    }
    StartRoutine(unlockpanelfalse());
}

void SlotGameManager::HideNotice() {
    if (NoCreditNotice) {
        NoCreditNotice->SetActive(false);
    }
}

Routine SlotGameManager::PlayersOnline() {
    co_await Seconds(10.0f);
    for (;;) {
        int v = playerOnline + Random::Range(-2, 10);
        if (v >= 1500) {
            v = 1500;
        }
        if (v <= 500) {
            v = 500;
        }
        playerOnline = v;
        if (playerCountText) {
            playerCountText->SetText(std::to_string(playerOnline));
        }
        co_await Seconds(10.0f);
    }
}

void SlotGameManager::Add() {
    Play(bttnsound);
    if (amountN > betamount) {
        betamount += static_cast<float>(AddBetamount);
        if (betamount > amountN) {
            betamount = static_cast<float>(MinBet);
        }
        if (betamount > static_cast<float>(BetLimit)) {
            betamount = static_cast<float>(MinBet);
        }
    } else {
        betamount = static_cast<float>(MinBet);
    }
}

void SlotGameManager::MaxBet() {
    Play(bttnsound);
    if (amountN > static_cast<float>(BetLimit)) {
        betamount = static_cast<float>(BetLimit);
    }
}

void SlotGameManager::autospin_panel() {
    Play(bttnsound);
    const bool wasOpen = autoSpinstate;
    autoSpinstate = !autoSpinstate;
    if (Autospinpanel) {
        Autospinpanel->SetActive(!wasOpen);
    }
}

void SlotGameManager::StartAutoSpin(int spins) {
    autoSpinsLeft = spins > 0 ? spins : 0;
    if (autoSpinstate) {
        autospin_panel();
    }
}

void SlotGameManager::watchVideo() {
    ++onetime;
    if (RewardAdButton) {
        RewardAdButton->SetActive(false);
    }
    updateAmout();
    slotads::AskRewarded("more credit on the line slot");
}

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
    if (ShopPanel) {
        ShopPanel->SetActive(value);
    }
}

void SlotGameManager::PayoutOnOff(bool value) {
    Play(bttnsound);
    if (PayoutPanel) {
        PayoutPanel->SetActive(value);
    }
    if (value) {
        slotads::HideBanner();
    } else {
        slotads::AskInterstitial("pay table closed");
        slotads::ShowBanner();
    }
}

int32_t SlotGameManager::StoredForm() {
    return static_cast<int32_t>(std::trunc(std::clamp(amountN, 0.0f, 2147483520.0f)));
}

void SlotGameManager::updateAmout() {
    lastStored_ = StoredForm();
    saved::Set(saved::Credit, lastStored_);
}

void SlotGameManager::StoreIfChanged() {
    // Every change is stored as it happens; this only catches one that was not, so it
    // never overwrites what a reward or the box guess added to the stored credit.
    if (StoredForm() != lastStored_) {
        updateAmout();
    }
}

void SlotGameManager::SetButtons(bool interactable) {
    for (Button* b : betbttns) {
        if (b) {
            b->interactable = interactable;
        }
    }
}

void SlotGameManager::Play(const AudioClipPtr& clip) {
    if (audio && clip) {
        audio->PlayOneShot(clip);
    }
}

void SlotGameManager::Restart(Node* effect) {
    if (effect) {
        effect->SetActive(false);
        effect->SetActive(true);
    }
}

void SlotGameManager::OnDestroy() {
    StoreIfChanged();
    if (instance == this) {
        instance = nullptr;
    }
}

void SlotGameManager::OnAppPause(bool paused) {
    if (paused) {
        StoreIfChanged();
    }
}

} // namespace gild
