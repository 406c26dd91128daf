#include "themedslots/ZombieGameManager.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/NumberFormat.h"
#include "engine/Random.h"
#include "engine/Saturating.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "platform/Vibration.h"
#include "shell/SavedKeys.h"
#include "shell/ZombieMiniBar.h"
#include "themedslots/SlotAds.h"
#include "themedslots/SpriteMoving.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace gild {

float ZombieGameManager::winamount = 0;
float ZombieGameManager::amount = 0;
int ZombieGameManager::win = 0;
ZombieGameManager* ZombieGameManager::instance = nullptr;

namespace {
int32_t Stored(float credit) {
    return static_cast<int32_t>(std::trunc(std::clamp(credit, 0.0f, 2147483520.0f)));
}
void Show(Node* n, bool on) {
    if (n) {
        n->SetActive(on);
    }
}
} // namespace

void ZombieGameManager::OnStart() {
    instance = this;
    levelno = saved::Get(saved::Level, saved::Level.slotScreens);
    if (LevelBar) {
        LevelBar->SetFillAmount(saved::Get(saved::LevelBar, levelno, 0.0f));
    }
    betamount = MinBet;
    amount = static_cast<float>(saved::Get(saved::Credit, saved::Credit.zombieSlot));
    lastStored_ = Stored(amount);
    if (leveltext) {
        leveltext->SetText("LEVEL " + std::to_string(levelno));
    }
    if (MiniGameBar) {
        MiniGameBar->SetFillAmount(MiniGameBar->fillAmount() + ZombieMiniBar::miniloadvalue);
    }
    playerOnline = Random::Range(500, 1201);
    if (playerCountText) {
        playerCountText->SetText(std::to_string(playerOnline));
    }
    StartRoutine(PlayersOnline());
}

void ZombieGameManager::OnFrame() {
    if (amount < static_cast<float>(betamount) && betbttns[3]) {
        betbttns[3]->interactable = false;
    }
    if (bettext) {
        bettext->SetText(std::to_string(betamount));
    }
    if (amountext) {
        amountext->SetText(FormatNumber(amount, "N0"));
    }
    if (amount < 0) {
        amount = 0;
    }
    if (AllStopped()) {
        if (Spinsound) {
            Spinsound->Stop();
        }
        sp[0]->istopped = false;
        CallLater(&ZombieGameManager::Active, 0.2f);
        if (LevelBar) {
            LevelBar->SetFillAmount(LevelBar->fillAmount() + 0.04f);
        }
        ZombieMiniBar::miniloadvalue += 0.02f;
        if (MiniGameBar) {
            MiniGameBar->SetFillAmount(MiniGameBar->fillAmount() + 0.03f);
        }
        if (LevelBar) {
            saved::Set(saved::LevelBar, levelno, LevelBar->fillAmount());
        }
        if (MiniGameBar && MiniGameBar->fillAmount() > 0.96f && !launching_) {
            launching_ = true;
            StartRoutine(MiniGameLaunch());
        }
        // The bar is clamped to 1 by the image, so "above 0.95" is the whole test: a bar
        // left at 1 levels up too.
        if (LevelBar && LevelBar->fillAmount() > 0.95f) {
            LevelUp();
        }
        Time::SetScale(0.95f);
    }
    if (win == 1) {
        amount += static_cast<float>(betamount) + winamount * static_cast<float>(betamount);
        StoreIfChanged();
        ShowWin();
        CallLater(&ZombieGameManager::CancelInvokes, 3.0f);
        CallLater(&ZombieGameManager::MoreCoins, 0.5f);
        win = 0;
    }
}

bool ZombieGameManager::AllStopped() const {
    for (SpriteMoving* reel : sp) {
        if (!reel || !reel->istopped) {
            return false;
        }
    }
    return true;
}

void ZombieGameManager::SpinControl() {
    if (amount < static_cast<float>(betamount)) {
        Play(bttnsound);
        if (NoCreditNotice) {
            NoCreditNotice->SetActive(true);
            CancelCall(&ZombieGameManager::HideNotice);
            CallLater(&ZombieGameManager::HideNotice, 2.0f);
        }
        if (RewardAdButton && onetime == 0) {
            RewardAdButton->SetActive(true);
        }
        return;
    }
    // The reels test this machine's credit and bet before the stake is taken, as Spin
    // does, so all five start exactly when the spin is accepted.
    for (SpriteMoving* reel : sp) {
        if (reel) {
            reel->Rotating();
        }
    }
    Spin();
}

bool ZombieGameManager::Spin() {
    if (amount < static_cast<float>(betamount) || launching_) {
        return false;
    }
    ++adcount;
    if (Spinsound) {
        Spinsound->Play();
    }
    Play(bttnsound);
    amount -= static_cast<float>(betamount);
    StoreIfChanged();
    if (freespingstext) {
        freespingstext->SetText("");
    }
    Vibration::Vibrate(40);
    Show(coinseffect, false);
    CancelCalls();
    Show(NoCreditNotice, false);
    if (winamounttext) {
        winamounttext->SetText("");
    }
    SetButtons(false);
    saved::Set(saved::noofgames, SaturatingAdd(saved::Get(saved::noofgames, 0), 1));
    if (amount < 16000 && onetime == 0) {
        Show(RewardAdButton, true);
    }
    return true;
}

void ZombieGameManager::Active() {
    winamount = 0;
    if (winamounttext2) {
        winamounttext2->SetText("");
    }
    Show(Lines, true);
    CallLater(&ZombieGameManager::ActiveButtons, 0.2f);
    if (saved::Get(saved::noofgames, 0) == nextlevelunlockvalue) {
        Play(slotunlock);
        Show(SlotUnlockPanel, true);
        StartRoutine(unlockpanelfalse());
    }
}

void ZombieGameManager::ActiveButtons() {
    if (adcount > 12) {
        adcount = 0;
        slotads::AskInterstitial("thirteenth spin on the zombie slot");
    }
    if (winamount < 1) {
        SetButtons(true);
    }
}

void ZombieGameManager::ShowWin() {
    Play(win2sound);
    Play(winsound);
    if (winamounttext) {
        if (auto* a = winamounttext->node().Get<Animator>()) {
            a->Play("Pulse");
        }
    }
    const float x = static_cast<float>(betamount) + winamount * static_cast<float>(betamount) + 70;
    if (x > 0) {
        const std::string t = FormatNumber(x, "0") + "\n Win";
        if (winamounttext) {
            winamounttext->SetText(t);
        }
        if (winamounttext2) {
            winamounttext2->SetText(t);
        }
    }
}

void ZombieGameManager::MoreCoins() {
    Show(coinseffect, true);
    if (MoreCoinseffect) {
        MoreCoinseffect->SetActive(false);
        MoreCoinseffect->SetActive(true);
    }
}

void ZombieGameManager::MoreCoins2() {
    if (MoreCoinseffect2) {
        MoreCoinseffect2->SetActive(false);
        MoreCoinseffect2->SetActive(true);
    }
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
    SetButtons(true);
}

void ZombieGameManager::LevelUp() {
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

Routine ZombieGameManager::MiniGameLaunch() {
    co_await Seconds(0.1f);
    updateAmout();
    ZombieMiniBar::miniloadvalue = 0;
    saved::Set(saved::lastscene, Scenes::Active().index);
    Scenes::Load(minigamescene);
}

Routine ZombieGameManager::unlockpanelfalse() {
    co_await Seconds(4.0f);
    Show(SlotUnlockPanel, false);
}

Routine ZombieGameManager::PlayersOnline() {
    co_await Seconds(10.0f);
    for (;;) {
        playerOnline = std::clamp(playerOnline + Random::Range(-2, 10), 500, 1500);
        if (playerCountText) {
            playerCountText->SetText(std::to_string(playerOnline));
        }
        co_await Seconds(10.0f);
    }
}

void ZombieGameManager::Add() {
    Play(bttnsound);
    if (betamount < BetLimit && amount > static_cast<float>(betamount) * 2) {
        betamount *= 2;
    }
}

void ZombieGameManager::Minus() {
    Play(bttnsound);
    if (betbttns[3]) {
        betbttns[3]->interactable = true;
    }
    if (betamount > MinBet) {
        betamount /= 2;
    }
}

void ZombieGameManager::MaxBet() {
    Play(bttnsound);
    if (amount > static_cast<float>(BetLimit)) {
        betamount = BetLimit;
    }
}

void ZombieGameManager::watchVideo() {
    ++onetime;
    Show(RewardAdButton, false);
    updateAmout();
    slotads::AskRewarded("more credit on the zombie slot");
}

void ZombieGameManager::rewardpanelOff() {
    Show(rewardpanel, false);
}

void ZombieGameManager::HideNotice() {
    Show(NoCreditNotice, false);
}

void ZombieGameManager::updateAmout() {
    lastStored_ = Stored(amount);
    saved::Set(saved::Credit, lastStored_);
}

void ZombieGameManager::StoreIfChanged() {
    // Never overwrites what a reward added to the stored credit: only a change of this
    // machine's own credit is written.
    if (Stored(amount) != lastStored_) {
        updateAmout();
    }
}

void ZombieGameManager::SetButtons(bool interactable) {
    for (Button* b : betbttns) {
        if (b) {
            b->interactable = interactable;
        }
    }
}

void ZombieGameManager::Play(const AudioClipPtr& clip) {
    if (audio && clip) {
        audio->PlayOneShot(clip);
    }
}

void ZombieGameManager::OnDestroy() {
    StoreIfChanged();
    if (instance == this) {
        instance = nullptr;
    }
}

void ZombieGameManager::OnAppPause(bool paused) {
    if (paused) {
        StoreIfChanged();
    }
}

} // namespace gild
