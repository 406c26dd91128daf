/*
 * Drives a slot screen around one machine, whose Gold is the working balance and is copied to
 * VexaSetting::Gold after each change made by a spin or the double-up game. A spin starts in
 * OnButtonSpin, pressed by the player or called from OnFrame for auto spin and free spins. The
 * machine then answers through the listeners set in OnStart: reel stops, the spin's end, banners,
 * and the end of all banners. OnSplashEnd either keeps the buttons locked for the next free spin
 * or closes the round and unlocks them. Most handlers accept a missing machine or control.
 */
#include "slotkit/SceneSlotGame.h"

#include "economy/AdManager.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/NumberFormat.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "slotkit/KitDialog.h"
#include "slotkit/SlotGame.h"
#include "slotkit/UIDoubleGame.h"
#include "slotkit/UISGMessage.h"
#include "slotkit/UISGOption.h"
#include "slotkit/UISGPayTable.h"
#include "slotkit/UISGShop.h"
#include "slotkit/UISGSplash.h"
#include "slotkit/VexaAudioManager.h"
#include "slotkit/VexaSetting.h"

#include <string>

namespace Vexa {

SceneSlotGame* SceneSlotGame::instance = nullptr;
int32_t SceneSlotGame::uiState = 0;
VexaNumber SceneSlotGame::Win;

void SceneSlotGame::OnWake() {
    instance = this;
}

void SceneSlotGame::OnDestroy() {
    // Clears the pointer only while it is still this screen's own, so a screen that woke in the
    // meantime stays registered.
    if (instance == this) {
        instance = nullptr;
    }
}

void SceneSlotGame::OnStart() {
    KitModalRecompute(); // a dialog left open when an earlier scene ended must not block it
    VexaSetting::Gold.AddUIText(textGold);
    // Win is static and outlives a screen, so it is made afresh here, before this screen's text is
    // attached to it.
    Win = VexaNumber(VexaNumber::IncType::VALUE, "#,##0.00", 0, 10000000000.0, 0);
    Win.AddUIText(textTotalWin);
    if (Slot) {
        Slot->Begin(); // the machine's lines and bet are read below
        // The machine plays on its own copy of the balance, which starts from the kit's target
        // value.
        Slot->Gold = static_cast<float>(VexaSetting::Gold.Target());
        gild::Log::Info("kit screen: balance {:.2f}", Slot->Gold);
        Slot->ReelStopCallback.AddListener([this](int32_t reel) { OnReelStop(reel); });
        Slot->SpinEndCallback.AddListener(this, [this] { OnSpinEnd(); });
        Slot->SplashShowCallback.AddListener([this](int32_t kind) { OnSplashShow(kind); });
        Slot->SplashEndCallback.AddListener(this, [this] { OnSplashEnd(); });
    }
    Win.ChangeTo(0);
    UpdateUI();
    if (btnDouble) {
        btnDouble->node().SetActive(false);
    }
    if (textInfo) {
        textInfo->SetText("");
    }
}

bool SceneSlotGame::FreeSpinRunning() const {
    return Slot && Slot->gameResult.InFreeSpin();
}

void SceneSlotGame::OnBack() {
    if (uiState != 0 || round_) {
        return; // a banner is up, or the round must end first
    }
    UISGMessage::Show("Quit", "Do you want to quit this program ?", MsgType::OkCancel,
                      [this](int32_t v) { MessageQuitResult(v); });
}

void SceneSlotGame::OnMainAction() {
    // The key obeys the same state as the button. Without this test a press during a spin would
    // reach Spin() and open the "Slot is in spin now." dialog.
    if (uiState == 0 && btnSpin && btnSpin->interactable && btnSpin->node().activeInHierarchy()) {
        OnButtonSpin();
    }
}

void SceneSlotGame::OnFrame() {
    Win.Advance();
    if (!Slot) {
        return;
    }
    const bool autoOn = toggleAutoSpin && toggleAutoSpin->isOn();
    // Free spins need no stake, so a series plays on whatever the balance.
    const bool covered = FreeSpinRunning() || Slot->TotalBet <= Slot->Gold;
    // A new spin waits until the last one has stopped, its result is done and no dialog is open.
    // Testing the balance here keeps auto spin from opening the "Buy more coins" dialog: with a
    // balance of 5 and a total bet of 10 it simply pauses, while a free-spin series goes on.
    if ((autoOn || FreeSpinRunning()) && covered && !Slot->InSpin && !Slot->InResult &&
        uiState == 0) {
        OnButtonSpin();
    }
}

void SceneSlotGame::OnButtonSpin() {
    VexaAudioManager::SoundPlay(0);
    if (!Slot) {
        return;
    }
    // Remembered before Spin(), because the stake is worked out as the drop in the machine's
    // balance: 100 before and 90 after gives 10. A spin that takes nothing gives 0.
    const float goldBefore = Slot->Gold;
    const SlotReturnCode r = Slot->Spin();
    if (r == SlotReturnCode::NoGold) {
        UISGMessage::Show("Error", "Buy more coins from Menu.", MsgType::Ok);
        return;
    }
    if (r == SlotReturnCode::InSpin) {
        UISGMessage::Show("Error", "Slot is in spin now.", MsgType::Ok);
        return;
    }
    stake_ = goldBefore - Slot->Gold;
    // Free spins come through here too and stay in the round that the paid spin opened.
    if (!round_) {
        round_.emplace();
    }
    // The buttons stay locked until OnSplashEnd finds no free spins left.
    ButtonEnable(false);
    if (btnDouble) {
        btnDouble->node().SetActive(false);
    }
    UpdateUI();
    // The balance without the stake is stored now, before the reels have stopped, and OnSpinEnd
    // stores it again with the result.
    VexaSetting::Gold.ChangeTo(Slot->Gold);
    VexaSetting::Save();
    if (FreeSpinRunning()) {
        ShowFreeSpinInfo();
    } else if (textInfo) {
        textInfo->SetText("");
    }
}

void SceneSlotGame::ShowFreeSpinInfo() {
    if (textInfo && Slot) {
        textInfo->SetText("Free Spin " + std::to_string(Slot->gameResult.FreeSpinCount) + " of " +
                          std::to_string(Slot->gameResult.FreeSpinTotalCount));
    }
}

void SceneSlotGame::OnButtonLines() {
    VexaAudioManager::SoundPlay(0);
    if (Slot) {
        // The line count shown afterwards is read back from the machine by UpdateUI, so the text
        // follows what LineSet made of the request.
        Slot->LineSet(Slot->Line + 1);
    }
    UpdateUI();
}

void SceneSlotGame::OnButtonMaxLine() {
    AskInterstitial();
    VexaAudioManager::SoundPlay(0);
    if (Slot) {
        Slot->LineSet(static_cast<int>(Slot->Lines.size()));
    }
    UpdateUI();
}

void SceneSlotGame::OnButtonBet() {
    VexaAudioManager::SoundPlay(0);
    if (Slot) {
        Slot->BetSet(Slot->Bet + 1);
    }
    UpdateUI();
}

void SceneSlotGame::OnButtonDouble() {
    VexaAudioManager::SoundPlay(0);
    if (Slot) {
        // The whole game win is put at stake; the result comes back through OnDoubleGameEnd.
        UIDoubleGame::Show(Slot->gameResult.GameWin);
    }
}

void SceneSlotGame::OnButtonShop() {
    VexaAudioManager::SoundPlay(0);
    UISGShop::Show();
}

void SceneSlotGame::OnButtonOption() {
    AskInterstitial();
    VexaAudioManager::SoundPlay(0);
    UISGOption::Show();
}

void SceneSlotGame::OnButtonPayTable() {
    AskInterstitial();
    VexaAudioManager::SoundPlay(0);
    if (Slot) {
        UISGPayTable::Show(Slot);
    }
}

void SceneSlotGame::ShopScene() {
    gild::Scenes::Load(5);
}

void SceneSlotGame::AutoSpinToggled(bool) {
    VexaAudioManager::SoundPlay(0);
}

void SceneSlotGame::OnReelStop(int32_t) {
    VexaAudioManager::SoundPlay(2);
}

void SceneSlotGame::OnSpinEnd() {
    if (Slot) {
        // One line per spin, so a run can be audited from the log alone.
        std::string grid;
        // Joins the cells with commas and none in front, for example "3,0,7".
        for (const int32_t cell : Slot->Deck) {
            grid += (grid.empty() ? "" : ",") + std::to_string(cell);
        }
        gild::Log::Info("kit spin: stake {:.2f} win {:.2f} balance {:.2f} grid {}", stake_,
                        Slot->gameResult.SpinWin, Slot->Gold, grid);
    }
    if (Slot && !Slot->gameResult.Wins.empty()) {
        if (textInfo) {
            textInfo->SetText("Win " + std::to_string(Slot->gameResult.Wins.size()) + " Lines ");
        }
        // Wins one to three only count; the fourth sets the counter back to 0 and asks for the
        // advert. Winning free spins count as well.
        adcounter += 1;
        if (adcounter >= 4) {
            adcounter = 0;
            AskInterstitial();
        }
    }
    UpdateUI();
    if (Slot) {
        VexaSetting::Gold.ChangeTo(Slot->Gold);
    }
    VexaSetting::Save();
}

void SceneSlotGame::OnSplashShow(int32_t kind) {
    VexaAudioManager::SoundPlay(3);
    UISGSplash::Show(kind);
    const bool start = kind == static_cast<int32_t>(SplashType::FreeSpin);
    // The free-spin start banner shows both decorations and the end banner hides them. Other kinds
    // leave them as they are.
    if (start || kind == static_cast<int32_t>(SplashType::FreeSpinEnd)) {
        for (gild::Node* n : {FreeSpinBackground, FreeSpinRibbon}) {
            if (n) {
                n->SetActive(start);
            }
        }
    }
}

void SceneSlotGame::OnSplashHide(int32_t kind) {
    CallLater(
        [this, kind] {
            if (Slot) {
                Slot->AcknowledgeSplash(kind);
            }
        },
        0.5f);
}

void SceneSlotGame::OnSplashEnd() {
    // With free spins left the round stays open and the buttons locked; OnFrame starts the next
    // spin by itself.
    if (FreeSpinRunning()) {
        ShowFreeSpinInfo();
        ButtonEnable(false);
        return;
    }
    round_.reset(); // the spin and its series are paid and shown
    if (textInfo) {
        textInfo->SetText("");
    }
    if (btnDouble && Slot) {
        // The small margin keeps a float remainder near 0 from counting as a win to double.
        btnDouble->node().SetActive(Slot->gameResult.GameWin > 0.001f);
    }
    ButtonEnable(true);
}

void SceneSlotGame::OnDoubleGameEnd(float delta) {
    if (!Slot) {
        return;
    }
    gild::Log::Info("kit double-up: {:.2f} balance {:.2f}", delta, Slot->Gold + delta);
    // The change can be negative. With a win of 20, a delta of 20 makes it 40 and a delta of -20
    // makes it 0, and the balance moves by the same amount.
    Slot->Gold += delta;
    VexaSetting::Gold.ChangeTo(Slot->Gold);
    VexaSetting::Save();
    // UpdateUI shows GameWin, so it must change too, or the next refresh would bring back the old
    // figure.
    Slot->gameResult.GameWin += delta;
    Win.ChangeTo(Slot->gameResult.GameWin);
    if (btnDouble) {
        btnDouble->node().SetActive(false);
    }
}

void SceneSlotGame::OnCreditBought(float amount) {
    if (Slot) {
        // Spins copy the machine's balance over the kit balance, so credit missing here would be
        // lost at the next spin.
        Slot->Gold += amount; // spendable at once, and the next spin shows it
        gild::Log::Info("kit shop: {:.2f} balance {:.2f}", amount, Slot->Gold);
    }
}

void SceneSlotGame::UpdateUI() {
    if (!Slot) {
        return;
    }
    if (textLine) {
        textLine->SetText(std::to_string(Slot->Line));
    }
    if (textBet) {
        textBet->SetText(gild::FormatNumber(Slot->RealBet, "#0.00"));
    }
    if (textTotalBet) {
        textTotalBet->SetText(gild::FormatNumber(Slot->TotalBet, "#0.00"));
    }
    Win.ChangeTo(Slot->gameResult.GameWin);
}

void SceneSlotGame::ButtonEnable(bool on) {
    for (gild::Button* b : {btnMenu, btnPayTable, btnMaxLine, btnLines, btnBet, btnSpin}) {
        if (b) {
            b->interactable = on;
        }
    }
}

void SceneSlotGame::MessageQuitResult(int32_t value) {
    if (value == 0) {
        gild::Application::Quit();
    }
}

void SceneSlotGame::AskInterstitial() {
    interstitialRequests += 1;
    if (gild::AdManager* ads = gild::AdManager::Instance) {
        ads->ShowInterstitialAd();
    }
}

} // namespace Vexa
