#pragma once
// LineSlotOdds: the exact odds of a five-reel themed slot from its strips and pay lines.
//
// Each reel comes to rest r - 1 cells past its start for a step count r drawn uniformly
// from [Min, Max) (ReelBuild.h), so with Max - Min a multiple of a strip's length every
// stop of that strip is equally likely and the reels are independent. The odds are then a
// sum over all stops: the pay lines are evaluated as WinningLine evaluates them, a win
// pays bet + bet × the summed multipliers, and three or more "bonus" symbols in the
// window open a bonus round. tools/themedodds prints them; tests check the model against
// the real reels and detectors.
//
// The model needs strips that keep a line's payout independent of earlier spins: no
// "wild" and no "bonus" on the first reel (a run that starts with either pays by the
// line's previous tier).

#include <array>
#include <string>
#include <vector>

namespace gild {

/// What the window shows: [reel][row], row 0 at the top.
using SlotWindow = std::array<std::array<std::string, 3>, 5>;

struct WindowResult {
    float sum = 0; ///< summed multipliers of the winning lines
    int winningLines = 0;
    int bonusSymbols = 0;
    int miniSymbols = 0;  ///< "monkeymini"
    int mini2Symbols = 0; ///< "monkeymini2"
};

struct LineSlotOddsReport {
    double lineReturn = 0;     ///< expected line payout per unit bet (stake returned included)
    double hitFrequency = 0;   ///< share of spins with at least one winning line
    double bonusFrequency = 0; ///< share of spins that open a bonus round
    double miniFrequency = 0;  ///< share of spins that open the mini-game panel
    double spins = 0;          ///< stop combinations counted
};

class LineSlotOdds {
public:
    /// The window of strips stopped `advanced[i]` cells past their start.
    static SlotWindow WindowAt(const std::array<std::vector<std::string>, 5>& strips,
                               const std::array<int, 5>& advanced);
    /// The pay lines over a window, as the WinningLine checks score them.
    static WindowResult Evaluate(const SlotWindow& window,
                                 const std::vector<std::array<int, 5>>& lines);
    /// Every stop combination, equally likely.
    static LineSlotOddsReport Exact(const std::array<std::vector<std::string>, 5>& strips,
                                    const std::vector<std::array<int, 5>>& lines);
    /// True when the strips satisfy what the model needs (see the top of this file).
    static bool Modelled(const std::array<std::vector<std::string>, 5>& strips);
};

} // namespace gild
