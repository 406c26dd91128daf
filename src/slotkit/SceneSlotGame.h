#pragma once
// SceneSlotGame: the controller of a kit slot screen (scenes "SlotGame" and "scene"). It
// connects the player's controls to the machine (SlotGame), keeps the kit balance
// (VexaSetting::Gold) in step with the machine's, shows bet, lines, total bet, total win
// and the information line, reacts to the machine's notifications, runs auto spin and
// free spins, opens the dialogs and the double-up game, and asks the advertising service
// for an interstitial on every fourth winning spin and when the max-line, options and pay
// table buttons are pressed.
//
// Class-wide values shared with the dialogs: `instance`, the modal flag `uiState` (1 exactly
// while a kit dialog is open, see KitDialog.h; read again from the open dialogs when a
// slot screen starts, so a dialog left open by an earlier scene cannot block the quit
// prompt) and the total-win display `Win`.
//
// Keys: Escape asks whether to quit (only with no dialog open and no round in play; an
// open dialog takes the press itself), Space and Enter spin.
//
// Texts: balance "#,##0" (the kit balance), bet and total bet "#0.00", total win
// "#,##0.00", lines in decimal; the information line "Win 3 Lines " after a winning spin,
// "Free Spin 2 of 10" during a series.

#include "engine/Behaviour.h"
#include "engine/RoundInPlay.h"
#include "slotkit/VexaNumber.h"

#include <cstdint>
#include <optional>
#include <string>

namespace gild {
class Button;
class Node;
class Text;
class Toggle;
} // namespace gild

namespace Vexa {

class SlotGame;

class SceneSlotGame : public gild::Behaviour {
public:
    static SceneSlotGame* instance;
    static int32_t uiState;
    static VexaNumber Win;

    // ---- Scene values.
    SlotGame* Slot = nullptr;
    gild::Text* textLine = nullptr;
    gild::Text* textBet = nullptr;
    gild::Text* textTotalBet = nullptr;
    gild::Text* textTotalWin = nullptr;
    gild::Text* textGold = nullptr;
    gild::Text* textInfo = nullptr;
    gild::Button* btnBuy = nullptr;
    gild::Button* btnMenu = nullptr;
    gild::Button* btnPayTable = nullptr;
    gild::Button* btnMaxLine = nullptr;
    gild::Button* btnLines = nullptr;
    gild::Button* btnBet = nullptr;
    gild::Button* btnDouble = nullptr;
    gild::Button* btnSpin = nullptr;
    gild::Toggle* toggleAutoSpin = nullptr;
    gild::Node* FreeSpinBackground = nullptr;
    gild::Node* FreeSpinRibbon = nullptr; ///< over the machine, shown with the background
    int32_t adcounter = 0;                ///< winning spins since the last interstitial

    /// Interstitials this screen has asked for (whether or not one could be shown).
    int32_t interstitialRequests = 0;

    void OnWake() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    // ---- Controls.
    void OnButtonSpin();
    void OnButtonLines();
    void OnButtonMaxLine();
    void OnButtonBet();
    void OnButtonDouble();
    void OnButtonShop();
    void OnButtonOption();
    void OnButtonPayTable();
    void ShopScene();
    void AutoSpinToggled(bool on);

    // ---- Machine notifications.
    void OnReelStop(int32_t reel);
    void OnSpinEnd();
    void OnSplashShow(int32_t kind);
    void OnSplashEnd();
    /// A banner has closed: the machine hears of it 0.5 s later.
    void OnSplashHide(int32_t kind);
    /// The double-up game ended with this change of the stake.
    void OnDoubleGameEnd(float delta);
    /// Credit bought in the kit's shop: the machine's balance grows with the kit balance.
    void OnCreditBought(float amount);

    /// Escape with no dialog open: the quit prompt, refused while a round is in play.
    void OnBack();
    /// Space / Enter: Spin, when the Spin button would take a press.
    void OnMainAction();

    void UpdateUI();
    /// Menu, pay table, max line, lines, bet and spin on or off (buy and double untouched).
    void ButtonEnable(bool on);
    /// 0 (OK) quits the game.
    void MessageQuitResult(int32_t value);

private:
    void AskInterstitial();
    void ShowFreeSpinInfo();
    bool FreeSpinRunning() const;
    float stake_ = 0.0f; // taken by the running spin
    // Held from a paid spin's stake until its presentation (and any free-spin series it
    // started) has ended.
    std::optional<gild::RoundInPlay> round_;
};

} // namespace Vexa
