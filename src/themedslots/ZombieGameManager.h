#pragma once
// ZombieGameManager: the zombie slot, the second kind of themed slot machine, built on
// SlotMachineCore (stake, settlement, credit store, level bar, rewarded offer).
//
// What the zombie slot adds: the bet doubles and halves; the spin control is down while
// the credit is below the bet; "noofgames" counts every spin; an interstitial every 13th
// spin; the win shows in the frame the spin is settled; the level rises at once when a
// stop takes the bar above 0.95; and the mini-game bar: +0.03 a completed spin; above 0.96
// the mini-game (`minigamescene`) opens 0.1 s after that spin is settled.

#include "themedslots/SlotMachineCore.h"

#include <cstdint>

namespace gild {

class ZombieGameManager : public SlotMachineCore {
public:
    ZombieGameManager();

    // --- class-wide -------------------------------------------------------------------
    /// Sum of the multipliers of the lines that won this spin; 0 when the check starts.
    static float winamount;
    /// The credit in memory; read from "Credit" (default 50000) when the scene starts.
    static int64_t amount;
    /// 1 when a pay line of this machine has won since the spin was settled.
    static int win;
    /// The one zombie slot of the current scene (null between scenes).
    static ZombieGameManager* instance;

    // --- set in the scene -------------------------------------------------------------
    Node* coinseffect = nullptr; ///< shown with a win, hidden at the next spin
    Node* rewardpanel = nullptr;
    Text* freespingstext = nullptr;
    Image* MiniGameBar = nullptr;
    int minigamescene = 3;
    int nextlevelunlockvalue = 50;
    AudioClipPtr win2sound, slotunlock;

    // --- run time ---------------------------------------------------------------------
    int64_t betamount = 100;
    int adcount = 0; ///< spins since the last interstitial

    // --- controls ---------------------------------------------------------------------
    /// Doubles the bet while it is below `BetLimit` and the credit is above twice the bet.
    void Add() override;
    /// Gives the spin control back; halves the bet while it is above `MinBet`.
    void Minus();
    void rewardpanelOff();
    void MoreCoins2();

    void OnWake() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

protected:
    void OnStake() override;
    void OnStopped() override;
    void OnLinesShown() override;
    void OnSettled(const SpinRecord& spin) override;

private:
    void CancelInvokes();
    void MoreCoins();
    void ShowWin(const SpinRecord& spin);
    Routine MiniGameLaunch();
    Routine unlockpanelfalse();

    bool launching_ = false;
};

} // namespace gild
