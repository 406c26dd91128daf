#pragma once
// SlotGameManager: the line slot, a five-reel machine played with the credit ("Credit").
//
// Nothing decides a spin in advance: when the five reels (SpriteMoving) have stopped, the
// pay lines (WinningLine, under `Lines`) read their detectors and add their multipliers to
// `winamountN`; the machine pays bet + bet × winamountN. One spin, from the spin control:
//
//   SpinControl   credit ≥ bet? then the five reels start and Spin takes the stake (a
//                 refused spin moves no reel, an accepted one moves all five)
//   reels stop    level bar + 0.04 (level up 2 s after it passes 0.96); 0.2 s later
//   "Active"      shows `Lines`; the lines and the bonus check run 0.5 s later, then
//   "ActiveButtons" gives the bet controls back unless the sum is 1 or more
//   win seen      +0.5 s coins, +1 s payout (big win above a sum of 5), +3 s controls back;
//                 every seventh win asks for an interstitial
//
// The credit lives in `amountN` and is stored under "Credit" (truncated toward zero)
// whenever it changes (stake, payout, bonus prize), when the scene ends and at quit.

#include "engine/Behaviour.h"
#include "engine/audio/AudioClip.h"

#include <array>
#include <cstdint>
#include <vector>

namespace gild {

class AudioSource;
class Button;
class Image;
class Node;
class SpriteMoving;
class Text;

class SlotGameManager : public Behaviour {
public:
    // --- class-wide: they keep their values for the whole run -------------------------
    /// Sum of the multipliers of the lines that won this spin; 0 when the check starts.
    static float winamountN;
    /// The credit in memory; read from "Credit" (default 0) when the scene loads.
    static float amountN;
    /// The current bet; `MinBet` when the scene starts.
    static float betamount;
    /// 1 when a pay line of this machine has won since the manager last looked.
    static int win;
    /// The one line slot of the current scene (null between scenes).
    static SlotGameManager* instance;

    // --- set in the scene -------------------------------------------------------------
    Node* MoreCoinseffect = nullptr;  ///< coin burst, restarted 0.5 s after a win
    Node* MoreCoinseffect2 = nullptr; ///< second burst, 1 s after that
    Node* SlotUnlockPanel = nullptr;  ///< slot-unlocked notice; hidden 4 s after a result
    Node* Lines = nullptr;            ///< the pay lines and the bonus check; hidden by the reels
    Node* Bigwin = nullptr;           ///< big-win banner (sum above 5)
    Node* Autospinpanel = nullptr;
    Node* ShopPanel = nullptr;
    Node* PayoutPanel = nullptr; ///< the pay table
    Node* RewardAdButton = nullptr;
    Node* NoCreditNotice = nullptr; ///< shown for 2 s when a spin is refused
    Text* amountext = nullptr;      ///< credit, "N0"
    Text* bettext = nullptr;
    Text* winamounttext = nullptr;  ///< "<amount>\n WIN", with a pulse animation
    Text* winamounttext2 = nullptr; ///< plain amount
    Text* leveltext = nullptr;      ///< "LEVEL n"
    Image* LevelBar = nullptr;      ///< level progress 0..1
    std::array<SpriteMoving*, 5> sp{};
    int MinBet = 100;
    int BetLimit = 5000;
    int AddBetamount = 100;
    AudioSource* audio = nullptr;     ///< plays the one-shot sounds below
    AudioSource* Spinsound = nullptr; ///< the reels running (a loop, stopped when they stop)
    AudioClipPtr bttnsound, winsound, coinssound, levelupsound, BigWinSound;
    std::array<Button*, 4> betbttns{}; ///< disabled while a spin is resolved
    std::vector<Node*> alllines;       ///< pattern-line previews, one per pay line
    std::vector<Node*> Unlocked;       ///< one marker per level, index level - 1
    Text* playerCountText = nullptr;

    // --- run time ---------------------------------------------------------------------
    int levelno = 1;
    int previouslineNo = 0;
    bool autoSpinstate = false;
    int wincount = 0; ///< wins since the last interstitial
    int onetime = 0;  ///< rewarded offers taken in this visit
    int playerOnline = 0;
    /// Spins the auto-spin still has to start (0: off).
    int autoSpinsLeft = 0;

    // --- controls ---------------------------------------------------------------------
    /// The spin control: starts the five reels and takes the stake, or, when the credit
    /// does not cover the bet, nothing but the notice and the rewarded offer.
    void SpinControl();
    /// Takes the stake; false (nothing changes) when the credit is below the bet.
    bool Spin();
    /// Bet + `AddBetamount`, back to `MinBet` past the credit or `BetLimit`.
    void Add();
    /// Bet = `BetLimit` when the credit is above it.
    void MaxBet();
    void autospin_panel();
    /// Starts `spins` automatic spins (0 stops), and closes the panel.
    void StartAutoSpin(int spins);
    void watchVideo();
    void Patternlines(int lineno);
    void shopOnOff(bool value);
    void PayoutOnOff(bool value);
    /// Stores the credit (truncated toward zero) under "Credit".
    void updateAmout();

    /// True when every reel reports stopped.
    bool AllStopped() const;
    /// True while a spin is being resolved (the controls are down).
    bool Busy() const;

    void OnWake() override;
    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;
    void OnAppPause(bool paused) override;

private:
    void Active();
    void ActiveButtons();
    void winningamount();
    void CoinsSpwan();
    void CancelInvokes();
    void MoreCoins();
    void MoreCoins2();
    void unlocknewlevel();
    void HideNotice();
    Routine unlockpanelfalse();
    Routine PlayersOnline();
    void SetButtons(bool interactable);
    void Play(const AudioClipPtr& clip);
    static void Restart(Node* effect);

    static int32_t StoredForm();
    void StoreIfChanged();

    bool spinning_ = false;
    int32_t lastStored_ = 0;
};

} // namespace gild
