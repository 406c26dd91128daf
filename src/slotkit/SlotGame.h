#pragma once
// SlotGame: one kit slot machine on screen. It is the machine's math (SlotEngine: the
// configuration, the draw and the evaluation) on the machine's root node, plus the play:
// its reels, the balance, the active lines and the bet, the spin cycle, and the
// presentation of a result (banner requests and the win-line show).
//
// The node tree it owns (sizes in interface units, the machine's own space, y up):
//   <root>               SlotGame; line badges ("Marker 00" ..) are its children
//     Window             the reel window: a Mask that hides the slot above the top row
//       Reel0 .. ReelN   UISGReel each, placed by RepositionSymbols
//     (line, imgSelection: the highlighted pay line and the frame on its badge)
//
// Lifecycle. The scene builds the node, fills the configuration and calls SetReelCount
// (reels made and filled from the object pool). When it wakes it becomes `instance`. When
// the scene starts: the choosers, the slot step and overshoot depth, the badges, LineMin
// lines at the first bet, random symbols on the reels, the line hidden, the result reset.
// Every frame: the win-line show, the spin sequencing, the result presentation.
//
// A spin: Spin() takes the stake (a paid spin needs Gold >= TotalBet; free spins take no
// stake and are never refused for the balance), starts every reel; 0.5 s later the grid is
// drawn and reel 0 is told to stop; each reel is told to stop once the one before is at
// rest; after the last one the grid is evaluated (CheckSpinWin), the win is added to Gold,
// the banner flags are set, and the presentation visits the banner kinds in the order
// FiveInRow, BigWin, Line, FreeSpin, FreeSpinEnd: for a flagged kind it asks the screen
// through SplashShowCallback (the Line kind is the win-line show itself), and the screen
// acknowledges with AcknowledgeSplash. SplashEndCallback ends the presentation.

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Signal.h"
#include "slotkit/IntEvent.h"
#include "slotkit/Marker.h"
#include "slotkit/SlotEngine.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace gild {
class Image;
class Node;
class Polyline;
} // namespace gild

namespace Vexa {

class UISGReel;

class SlotGame : public gild::Behaviour, public SlotEngine {
public:
    /// The machine that woke last; nullptr once it is destroyed.
    static SlotGame* instance;

    // ---- Scene values.
    gild::Node* prefMarker = nullptr;    ///< template of a line badge (an image, a "Text" child)
    gild::Polyline* line = nullptr;      ///< draws the highlighted pay line (engine coordinates)
    gild::Image* imgSelection = nullptr; ///< highlight frame placed on the shown line's badge
    gild::Node* reelWindow = nullptr; ///< parent of the reels (the masked window); the root if null
    gild::Node* columnTemplate = nullptr; ///< the full-column wild overlay picture (pooled)

    // ---- Play state (names as the kit has them).
    std::vector<UISGReel*> Reels;         ///< left to right
    gild::Node* tr = nullptr;             ///< this node; badges are its children
    std::vector<Marker> Markers;          ///< one badge per line, in line order
    int32_t Line = 0;                     ///< active lines: lines 0 .. Line-1 pay
    int32_t Bet = 0;                      ///< index into BetTable
    float RealBet = 0.0f;                 ///< bet per line = BetTable[Bet]
    float TotalBet = 0.0f;                ///< stake of a paid spin = RealBet x Line
    float Gold = 2000.0f;                 ///< balance of the machine
    bool InSpin = false;                  ///< reels are running
    float SpinAge = 0.0f;                 ///< seconds since the spin started, until the first stop
    int32_t ActiveReel = -1;              ///< reel being stopped; -1 before the first
    bool InResult = false;                ///< the result presentation runs
    std::array<int32_t, 5> SplashCount{}; ///< banner flags FiveInRow .. FreeSpinEnd
    int32_t SplashActive = -1;            ///< banner kind being processed
    bool InSplashShow = false;            ///< a banner or the win-line show is on screen
    int32_t WinOffset = 0;                ///< win of gameResult.Wins being shown
    float WinShowAge = 0.0f;              ///< seconds into the current line's show
    int32_t WinShowBlinkCount = 2;        ///< symbol pulses per line show
    float WinShowPeriod = 1.2f;           ///< seconds each winning line is shown
    IntEvent ReelStopCallback;            ///< a reel came to rest (its index)
    gild::Signal<> SpinEndCallback;       ///< the last reel rests and the result is evaluated
    IntEvent SplashShowCallback;          ///< show banner kind k (no listener: banners are skipped)
    gild::Signal<> SplashEndCallback;     ///< after the last banner
    std::vector<int32_t> Deck;            ///< the current result grid
    GameResult gameResult;                ///< result and free-spin state of play

    void OnWake() override;
    /// The start sequence (Begin).
    void OnStart() override;
    /// The start sequence, once: the screen calls it when it starts first.
    void Begin();
    void OnFrame() override;
    void OnDestroy() override;

    // ---- Layout (the machine's configuration).
    /// n clamped into [3, 10]: the reels are rebuilt (images back to the pool) and placed.
    void SetReelCount(int n);
    /// n clamped into [3, 7]: every reel is filled again; then RepositionSymbols.
    void SetRowCount(int n);
    void SetSymbolSize(int n);
    void SetMarginSize(int n);
    /// Reel x at x = -(reels - 1) x step / 2 + x x step; slot j of every reel at
    /// y = -(RowCount - 1) x step / 2 + j x step (step = SymbolSize + MarginSize).
    void RepositionSymbols();

    // ---- Play.
    /// A spin can start now: not spinning, not presenting, and the stake covered (or a
    /// free spin is due, which takes no stake).
    bool Spinable() const;
    /// Starts a spin: InSpin while reels run, NoGold when a paid spin's stake is not
    /// covered (nothing changes then), Success otherwise.
    SlotReturnCode Spin();
    /// The next spin is a free spin of a running series.
    bool FreeSpinDue() const { return gameResult.InFreeSpin(); }
    /// Active lines n, wrapping past the ends: above Lines.size() -> LineMin, below
    /// LineMin -> Lines.size(). Recolours the badges.
    void LineSet(int n);
    /// Bet index b, wrapping: past the table -> 0, below 0 -> the last.
    void BetSet(int b);
    /// Makes the badges (shuffled into the two columns beside the reels).
    void MarkerCreate();
    /// Height between the badges of a column: a badge's own height, so no badge covers
    /// its neighbour's number (which stays readable at the smallest window).
    static constexpr float kBadgeStep = 36.0f;
    void SetRandomSymbolToReel();
    /// The line and the highlight frame become transparent.
    void MatchLineHide();
    /// Draws the grid and hands each reel its cells; anticipation spins where a feature
    /// is in reach.
    void ApplyResult();
    /// Evaluates the grid, pays it and flags the banners.
    void CheckWin();
    /// What the screen does when it has shown banner kind `kind`: clears its flag and
    /// moves on to the next kind.
    void AcknowledgeSplash(int32_t kind);

    /// The position of a reel cell's image in the machine's own coordinates.
    gild::Vec2 CellPosition(int reel, int row) const;

private:
    void WinLineShowStep(float dt);
    void SpinStep(float dt);
    void PresentStep();
    void DestroyReels();
    bool begun_ = false;
};

} // namespace Vexa
