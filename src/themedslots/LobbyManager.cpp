/*
 * Keeps the slot lobby's credit, level and locks in step with the saved values and hands over to
 * the chosen machine's scene. OnWake reads the credit before OnStart shows it, and OnStart reads
 * the level once for the later unlock checks. The credit held here is a working copy: the meter
 * refreshes it from the store, while a purchase lowers it and writes it back. LoadScenes starts a
 * background load that OnFrame then follows, and once a load has begun further choices are
 * ignored.
 */
#include "themedslots/LobbyManager.h"

#include "economy/AdManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/NumberFormat.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/Vibration.h"
#include "platform/Wallet.h"
#include "shell/SavedKeys.h"

#include <algorithm>

namespace gild {

LobbyManager* LobbyManager::instance = nullptr;

namespace {

constexpr int kShopScene = 5;

// Null is accepted, so a scene may leave any of these nodes unset.
void Show(Node* n, bool on) {
    if (n) {
        n->SetActive(on);
    }
}

void Play(AudioSource* s) {
    if (s && s->node().activeInHierarchy()) {
        s->Play();
    }
}

} // namespace

void LobbyManager::OnWake() {
    instance = this;
    totalCoins = saved::Get(saved::Credit, saved::Credit.slotLobby);
    Application::SetTargetFrameRate(60);
}

// Another lobby may have woken before this one is destroyed; clearing without the check would wipe
// the newer pointer.
void LobbyManager::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void LobbyManager::OnStart() {
    Time::SetScale(1);
    // A video watched to the end for slot 1 unlocks it here too (the advertising service
    // stores "lock1" itself, with or without a lobby open).
    if (AdManager* ads = AdManager::Instance) {
        ads->slot1Unlocked.AddListener(this, [this] { Slot1Unlock(); });
    }
    level_ = saved::Get(saved::Level, saved::Level.slotLobby);
    if (LevelBar) {
        LevelBar->SetFillAmount(saved::Get(saved::LevelBar, level_, 0.0f));
    }
    if (leveltext) {
        leveltext->SetText("LEVEL " + std::to_string(level_));
    }
    if (coinstxt) {
        coinstxt->SetText(FormatNumber(totalCoins, "N0"));
    }
    if (level_ >= kSlot2Level && saved::Get(saved::lock, 2, 0) == 1) {
        Show(lock2, false);
    }
    if (level_ >= kSlot3Level && saved::Get(saved::lock, 3, 0) == 1) {
        Show(lock3, false);
    }
    // A paid lock is offered only from the level that also hides it once bought.
    Show(unlock2, level_ >= kSlot2Level);
    Show(unlock3, level_ >= kSlot3Level);
    if (saved::Get(saved::welcome, 0) == 0) {
        Show(PartyText, false);
        saved::Set(saved::welcome, 1);
        CallLater(&LobbyManager::welcomepanelon, 1.0f);
    }
    if (saved::Get(saved::lock, 1, 0) == 1) {
        Show(lock1, false);
    }
}

void LobbyManager::OnPhysicsStep() {
    // Without a meter image no credit is paid either, since the fill is the only count of
    // progress.
    if (!_image) {
        return;
    }
    _image->SetFillAmount(_image->fillAmount() + 0.01f);
    const bool touched = Input::PointerHeld();
    // The exact comparison relies on the image holding its fill at 1. A hundred float additions of
    // 0.01 end just short of 1, and the next one goes past it and is held there.
    if (_image->fillAmount() == 1.0f) {
        totalCoins = saved::AddTo(saved::Credit, saved::Credit.slotLobbyRefill, 1);
        _image->SetFillAmount(0);
        if (coinstxt) {
            coinstxt->SetText(FormatNumber(totalCoins, "N0"));
        }
        Play(coinsound);
        if (touched) {
            Vibration::Vibrate(30);
        }
    }
    // Added after the test, so a touch counts from the next step and a meter that has just paid
    // restarts at 0.1. Held down, the tested fill grows by 0.11 a step (0.11, 0.22 up to 0.99), so
    // it pays every tenth step.
    if (touched) {
        _image->SetFillAmount(_image->fillAmount() + 0.1f);
    }
}

void LobbyManager::OnFrame() {
    if (!loading_ || !load_ || load_.done()) {
        return;
    }
    if (loadingBar) {
        // This is added every frame, not set: at a steady progress of 0.5 the bar gains 0.1 a
        // frame and is full after ten. A full bar therefore does not mean that the load is done.
        const float added = std::clamp(load_.progress() / 5.0f, 0.0f, 1.0f);
        loadingBar->SetFillAmount(loadingBar->fillAmount() + added);
    }
}

void LobbyManager::LoadScenes(int sceneNo) {
    if (loading_) {
        return;
    }
    // Checked before anything is hidden, so a missing machine leaves the lobby as it was.
    if (!node().engine().registry().ByIndex(sceneNo)) {
        Log::Warn("slot lobby: no scene {} in the game yet", sceneNo);
        Say("This machine is still being built. Try another one!");
        return;
    }
    Play(ButtonSound);
    Show(MainUIScreen, false);
    Show(LoadingScreen2, true);
    if (loadingBar) {
        loadingBar->SetFillAmount(0);
    }
    if (AdManager* ads = AdManager::Instance) {
        ads->HideBannerAd();
        ads->CreateBannerView(BannerPosition::Top);
        ads->LoadBannerAd();
        ads->ShowBannerAd();
    }
    load_ = Scenes::LoadAsync(sceneNo);
    // If no load could be started this stays false, and the player can choose again.
    loading_ = static_cast<bool>(load_);
}

void LobbyManager::Ad_Unlock() {
    Play(ButtonSound);
    AdManager* ads = AdManager::Instance;
    if (!ads) {
        Say("No video is ready right now. Try again in a moment.");
        return;
    }
    // Set before the video is shown. The unlock itself comes later, through the slot1Unlocked
    // event that OnStart ties to Slot1Unlock.
    ads->slot1Unlock = 1;
    ads->ShowRewardedAd();
}

void LobbyManager::Slot1Unlock() {
    Show(lock1, false);
    saved::Set(saved::lock, 1, 1);
    Play(purchasedsound);
    Log::Info("slot lobby: slot 1 unlocked by a video");
}

void LobbyManager::Slot2Unlock(int price) {
    if (level_ < kSlot2Level) {
        return; // not offered yet: a lock bought now would stay shown
    }
    PaidUnlock(2, price, lock2);
}

void LobbyManager::Slot3Unlock(int price) {
    if (level_ < kSlot3Level) {
        return;
    }
    PaidUnlock(3, price, lock3);
}

void LobbyManager::PaidUnlock(int slot, int price, Node* lock) {
    // Subtracting a negative price would add credit. A price of zero passes and unlocks for
    // nothing.
    if (price < 0) {
        Log::Error("slot lobby: slot {} has a negative price {}; not sold", slot, price);
        return;
    }
    // Credit equal to the price is enough: 500 buys a lock at 500 and leaves 0.
    if (totalCoins < price) {
        saved::Set(saved::lastscene, Scenes::Active().index); // the shop's back returns here
        Scenes::Load(kShopScene);
        Play(ButtonSound);
        return;
    }
    totalCoins = Wallet::Add(totalCoins, -static_cast<int64_t>(price));
    Show(lock, false);
    saved::Set(saved::lock, slot, 1);
    Play(purchasedsound);
    saved::Set(saved::Credit, totalCoins);
    if (coinstxt) {
        coinstxt->SetText(FormatNumber(totalCoins, "N0"));
    }
    Log::Info("slot lobby: slot {} unlocked for {} credit", slot, price);
}

void LobbyManager::videoBttnPress() {
    CallLater(&LobbyManager::bttnfalse, 2.0f);
}

void LobbyManager::bttnfalse() {
    Show(VidepAdbttn, false);
}

void LobbyManager::LoadingOff() {
    Show(Loadingscreen, false);
    Show(WheelObj, true);
    Show(MainUIScreen, true);
}

void LobbyManager::welcomepanelon() {
    Show(MainUIScreen, false);
    Show(welcomeScreen, true);
}

void LobbyManager::WelcomeOff() {
    Play(ButtonSound);
    Show(welcomeScreen, false);
    Show(MainUIScreen, true);
    Show(PartyText, true);
}

void LobbyManager::Say(const std::string& line) {
    if (notice) {
        notice(line);
    }
}

} // namespace gild
