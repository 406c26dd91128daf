#pragma once
// SlotGameManager: the line slot, a five-reel machine played with the credit ("Credit"),
// built on SlotMachineCore (stake, settlement, credit store, level bar, rewarded offer).
//
// What the line slot adds: the bet climbs by `AddBetamount` and wraps to `MinBet` past the
// credit or `BetLimit`; its presentation of a spin, timed from the settlement (which comes
// 0.5 s after the lines show, 0.7 s after the stop):
//
//   settled       a sum below 1 (or no win): the controls come back
//   win           win sound; +0.5 s coins; +1 s the payout shows in the credit (big win
//                 above a sum of 5) and the banner counts it; +3 s the controls come back;
//                 every seventh win asks for an interstitial
//   level         2 s after a stop that took the bar above 0.96
//
// The payout itself is made and stored at the settlement: the 1 s only delays what the
// credit display shows.

#include "themedslots/SlotMachineCore.h"

#include <cstdint>
#include <vector>

namespace gild {

class SlotGameManager : public SlotMachineCore {
public:
    SlotGameManager();

    // --- class-wide: they keep their values for the whole run -------------------------
    /// Sum of the multipliers of the lines that won this spin; 0 when the check starts.
    static float winamountN;
    /// The credit in memory; read from "Credit" (default 0) when the scene loads.
    static int64_t amountN;
    /// The current bet; `MinBet` when the scene starts.
    static int64_t betamount;
    /// 1 when a pay line of this machine has won since the spin was settled.
    static int win;
    /// The one line slot of the current scene (null between scenes).
    static SlotGameManager* instance;

    // --- set in the scene -------------------------------------------------------------
    Node* Bigwin = nullptr; ///< big-win banner (sum above 5)
    Node* Autospinpanel = nullptr;
    Node* ShopPanel = nullptr;
    Node* PayoutPanel = nullptr; ///< the pay table
    int AddBetamount = 100;
    AudioClipPtr coinssound, BigWinSound;
    std::vector<Node*> alllines; ///< pattern-line previews, one per pay line
    std::vector<Node*> Unlocked; ///< one marker per level, index level - 1

    // --- run time ---------------------------------------------------------------------
    int previouslineNo = 0;
    bool autoSpinstate = false;
    int wincount = 0; ///< wins since the last interstitial

    // --- controls ---------------------------------------------------------------------
    /// Bet + `AddBetamount`, back to `MinBet` past the credit or `BetLimit`.
    void Add() override;
    void autospin_panel();
    /// Starts `spins` automatic spins (0 stops), and closes the panel.
    void StartAutoSpin(int spins);
    void Patternlines(int lineno);
    void shopOnOff(bool value);
    void PayoutOnOff(bool value);

    void OnWake() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDestroy() override;

protected:
    void OnStake() override;
    void OnStopped() override;
    void OnSettled(const SpinRecord& spin) override;

private:
    void winningamount();
    void CoinsSpwan();
    void CancelInvokes();
    void MoreCoins();
    void MoreCoins2();
    void unlocknewlevel();
    Routine unlockpanelfalse();

    int64_t shownPayout_ = 0;
    bool bigWin_ = false;
};

} // namespace gild
