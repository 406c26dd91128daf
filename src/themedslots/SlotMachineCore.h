#pragma once
// SlotMachineCore: what every five-reel themed machine shares (the line slots and the zombie
// slot): the bet and its steps, the stake, the credit and its store, the settlement of a
// spin, the payout timing, the level bar and the rewarded offer. Each machine
// (SlotGameManager, ZombieGameManager) adds only what differs: its bet steps, its
// presentation, its extra bars and panels.
//
// One spin, and who may touch it:
//
//   SpinControl    credit ≥ bet? the five reels start and the stake is taken and stored
//                  (`SpinRecord::stake`, `bet`); the controls go down
//   reels stop     level bar + 0.04, stored; the machine's own stop work
//   +0.2 s         "Active": the pay lines show and check the resting symbols 0.5 s later
//   lines checked  the spin is settled: payout = bet-at-stake × (1 + summed multipliers)
//                  when any line won, else 0, read from reels that have stopped; it is
//                  added to the credit and stored in the same frame (`SpinRecord::payout`)
//   presentation   the machine shows the win on its own timing; the controls come back
//
// Nothing between the stake and the settlement can change the spin: the bet controls,
// the spin control and the auto-spin wait (they refuse while the controls are down), and
// a way out (home, another scene, a mini-game) waits until the spin is settled and then
// runs. While a spin is being played or settled the machine holds a round in play.
//
// The credit is a whole number in memory (64-bit), held to the wallet's range, and every
// change is stored at once through the saturating wallet, so the stored credit and the one
// in memory move by the same amounts.

#include "engine/Behaviour.h"
#include "engine/RoundInPlay.h"
#include "engine/audio/AudioClip.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace gild {

class AudioSource;
class Button;
class Image;
class Node;
class SpriteMoving;
class Text;
class WinningLine;
class Detector;

/// One settled spin: its stake, the bet it was staked at, the symbols it came to rest on
/// ([row * 5 + reel], row 0 at the top) and what it paid.
struct SpinRecord {
    int64_t stake = 0;
    int64_t bet = 0;
    std::array<std::string, 15> grid;
    int multiplierTenths = 0; ///< summed multipliers of the winning lines, in tenths
    bool won = false;
    int64_t payout = 0;
};

/// Where a machine keeps its values and the numbers it differs by.
struct MachineValues {
    int64_t* credit = nullptr;     ///< its credit in memory
    int64_t* bet = nullptr;        ///< its bet
    float* sum = nullptr;          ///< the summed multipliers it shows
    int* win = nullptr;            ///< its win flag
    int32_t defaultCredit = 0;     ///< what a first visit reads for "Credit"
    int64_t rewardOfferBelow = 0;  ///< the credit below which a spin shows the rewarded offer
    const char* rewardReason = ""; ///< what the rewarded ad is asked for
};

class SlotMachineCore : public Behaviour {
public:
    explicit SlotMachineCore(const MachineValues& values) : values_(values) {}

    /// The credit the wallet can hold at the most.
    static constexpr int64_t kCreditTop = 2147483647;

    // --- set in the scene -------------------------------------------------------------
    Node* MoreCoinseffect = nullptr;  ///< coin burst, restarted 0.5 s after a win
    Node* MoreCoinseffect2 = nullptr; ///< second burst
    Node* SlotUnlockPanel = nullptr;
    Node* Lines = nullptr;          ///< the pay lines (and bonus checks); hidden by the reels
    Node* RewardAdButton = nullptr; ///< the offer of a rewarded ad for credit
    Node* NoCreditNotice = nullptr; ///< shown for 2 s when a spin is refused
    Text* amountext = nullptr;      ///< credit, "120,000"
    Text* bettext = nullptr;
    Text* winamounttext = nullptr;  ///< the win banner
    Node* winPlate = nullptr;       ///< the banner's plate, shown while the banner has text
    Text* winamounttext2 = nullptr; ///< the win box
    Text* leveltext = nullptr;      ///< "LEVEL n"
    Image* LevelBar = nullptr;      ///< level progress 0..1
    std::array<SpriteMoving*, 5> sp{};
    /// The pay lines the settlement reads, each under `Lines`.
    std::vector<WinningLine*> paylines;
    /// The detectors of the window, [row * 5 + reel] (what the spin came to rest on).
    std::vector<Detector*> window;
    int MinBet = 100;
    int BetLimit = 5000;
    AudioSource* audio = nullptr;     ///< plays the one-shot sounds
    AudioSource* Spinsound = nullptr; ///< the reels running (a loop)
    AudioClipPtr bttnsound, winsound, levelupsound;
    /// The bet-panel controls, down while a spin is played and shown.
    std::array<Button*, 4> betbttns{};
    /// The control whose interactable state the auto-spin waits for.
    Button* spinButton = nullptr;
    Text* playerCountText = nullptr;

    // --- run time ---------------------------------------------------------------------
    int levelno = 1;
    int onetime = 0; ///< rewarded offers taken in this visit
    int playerOnline = 0;
    /// Spins the auto-spin still has to start (0: off).
    int autoSpinsLeft = 0;

    // --- controls ---------------------------------------------------------------------
    /// The spin control: starts the five reels and takes the stake, or, when the credit
    /// does not cover the bet, shows the notice and the rewarded offer. Refused while a
    /// spin is being played or shown.
    void SpinControl();
    /// Takes the stake; false (nothing changes) when the credit is below the bet or the
    /// controls are down.
    bool Spin();
    /// The machine's bet step up (refused while a spin is played).
    virtual void Add() = 0;
    /// Bet = `BetLimit` when the credit is above it.
    void MaxBet();
    /// Stores the credit when this machine changed it without storing (normally every
    /// change is stored as it happens).
    void updateAmout();
    void watchVideo();

    /// Runs `fn` now when no spin is being played, else as soon as the spin is settled
    /// (the last one asked wins). The ways out of the screen go through here.
    void WhenSettled(std::function<void()> fn);
    /// A pay line of this machine won with `points` (its multiplier).
    void LineWon(float points);
    /// The screen is being left: no spin starts any more (the auto-spin ends).
    void Close();
    /// Adds `amount` (negative to take) to the credit and stores it at once, both held to
    /// the wallet's range. Returns the credit.
    int64_t AddCredit(int64_t amount);

    /// True when every reel reports stopped.
    bool AllStopped() const;
    /// True while a spin is being played or shown (the controls are down).
    bool Busy() const;
    /// True from the stake until the spin is settled.
    bool InPlay() const;
    /// The last settled spin.
    const SpinRecord& LastSpin() const { return last_; }
    /// Spins staked, and spins settled, since the screen opened.
    int StakedSpins() const { return stakedSpins_; }
    int SettledSpins() const { return settledSpins_; }
    /// The credit as the player sees it now (a win is counted in when it is shown).
    int64_t ShownCredit() const;

    /// The machine's credit and bet (its own class-wide or instance values).
    int64_t& credit() { return *values_.credit; }
    int64_t& bet() { return *values_.bet; }

    void OnWake() override;
    /// The level and its bar, the bet at `MinBet`, the players online.
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;
    void OnAppPause(bool paused) override;

protected:
    // --- what each machine adds ------------------------------------------------------
    /// After the stake was taken.
    virtual void OnStake() {}
    /// In the frame the reels came to rest, after the level bar moved.
    virtual void OnStopped() {}
    /// When the pay lines show.
    virtual void OnLinesShown() {}
    /// In the frame the spin was settled (credit paid and stored).
    virtual void OnSettled(const SpinRecord& spin) = 0;

    // --- for the machines -------------------------------------------------------------
    /// Gives the bet controls back and ends the spin.
    void ControlsBack();
    /// Counts the payout of the settled spin into the shown credit.
    void RevealPayout() { unshown_ = 0; }
    /// Holds the settled payout out of the shown credit until RevealPayout.
    void HoldPayoutBack(int64_t payout) { unshown_ = payout; }
    void Play(const AudioClipPtr& clip);
    void SetButtons(bool interactable);
    static void Restart(Node* effect);
    static void Show(Node* n, bool on);
    /// "LEVEL n" and the level stored.
    void LevelUpNow();
    Routine PlayersOnline();
    void HideNotice();

private:
    enum class Phase { Idle, Reeling, Stopped, Checking, Shown };
    void Active();
    void Settle();
    void ReadGrid(SpinRecord& r) const;
    void StoreCreditIfChanged();
    void HoldRound(bool on);

    MachineValues values_;
    Phase phase_ = Phase::Idle;
    SpinRecord current_;
    SpinRecord last_;
    int stakedSpins_ = 0;
    int settledSpins_ = 0;
    int64_t unshown_ = 0;
    int64_t lastStored_ = -1;
    std::function<void()> afterSettle_;
    std::optional<RoundInPlay> round_; ///< held from the stake to the settlement
    bool closed_ = false;
};

} // namespace gild
