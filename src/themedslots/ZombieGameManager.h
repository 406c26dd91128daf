#pragma once
// ZombieGameManager: the zombie slot, the second kind of themed slot machine. Five reels
// (SpriteMoving with newSlot 0) and the pay lines (WinningLine), played with the credit,
// with its own bet steps (doubling and halving), payout in the frame that sees the win,
// an interstitial every 13th spin, "noofgames" counted on every spin, and the mini-game
// bar: +0.03 a completed spin; above 0.96 the credit is stored and `minigamescene` opens
// 0.1 s later.
//
// The credit lives in `amount` and is stored under "Credit" (truncated toward zero) at
// the spin, at the payout, before a mini-game launch, when the scene ends and at quit.

#include "engine/Behaviour.h"
#include "engine/audio/AudioClip.h"

#include <array>

namespace gild {

class AudioSource;
class Button;
class Image;
class Node;
class SpriteMoving;
class Text;

class ZombieGameManager : public Behaviour {
public:
    // --- class-wide -------------------------------------------------------------------
    /// Sum of the multipliers of the lines that won this spin; 0 when the check starts.
    static float winamount;
    /// The credit in memory; read from "Credit" (default 50000) when the scene starts.
    static float amount;
    /// 1 when a pay line of this machine has won since the manager last looked.
    static int win;
    /// The one zombie slot of the current scene (null between scenes).
    static ZombieGameManager* instance;

    // --- set in the scene -------------------------------------------------------------
    Node* MoreCoinseffect = nullptr;
    Node* MoreCoinseffect2 = nullptr;
    Node* coinseffect = nullptr; ///< shown with a win, hidden at the next spin
    Node* Lines = nullptr;
    Node* SlotUnlockPanel = nullptr;
    Node* RewardAdButton = nullptr;
    Node* rewardpanel = nullptr;
    Node* NoCreditNotice = nullptr; ///< shown for 2 s when a spin is refused
    Text* amountext = nullptr;
    Text* bettext = nullptr;
    Text* winamounttext = nullptr;
    Text* winamounttext2 = nullptr;
    Text* leveltext = nullptr;
    Text* freespingstext = nullptr;
    Text* playerCountText = nullptr;
    Image* LevelBar = nullptr;
    Image* MiniGameBar = nullptr;
    std::array<SpriteMoving*, 5> sp{};
    int MinBet = 100;
    int BetLimit = 6400;
    int minigamescene = 3;
    int nextlevelunlockvalue = 50;
    AudioSource* audio = nullptr;
    AudioSource* Spinsound = nullptr;
    AudioClipPtr bttnsound, winsound, win2sound, levelupsound, slotunlock;
    /// The bet controls; entry 3 is the spin control.
    std::array<Button*, 4> betbttns{};

    // --- run time ---------------------------------------------------------------------
    int betamount = 100;
    int levelno = 1;
    int onetime = 0;
    int adcount = 0; ///< spins since the last interstitial
    int playerOnline = 0;

    // --- controls ---------------------------------------------------------------------
    /// The spin control: the five reels start and the stake is taken, or nothing at all
    /// when the credit is below the bet.
    void SpinControl();
    /// Takes the stake; false (nothing changes) when the credit is below the bet.
    bool Spin();
    /// Doubles the bet while it is below `BetLimit` and the credit is above twice the bet.
    void Add();
    /// Gives the spin control back; halves the bet while it is above `MinBet`.
    void Minus();
    void MaxBet();
    void watchVideo();
    void updateAmout();
    void rewardpanelOff();
    void MoreCoins2();

    bool AllStopped() const;

    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;
    void OnAppPause(bool paused) override;

private:
    void Active();
    void ActiveButtons();
    void CancelInvokes();
    void MoreCoins();
    void HideNotice();
    void ShowWin();
    void LevelUp();
    Routine MiniGameLaunch();
    Routine unlockpanelfalse();
    Routine PlayersOnline();
    void SetButtons(bool interactable);
    void Play(const AudioClipPtr& clip);
    void StoreIfChanged();

    int32_t lastStored_ = -1;
    bool launching_ = false;
};

} // namespace gild
