#pragma once
// The PAR sheet of a kit machine: its figures computed exactly from the reel weights, with
// no simulation noise.
//
// Every cell of a kit machine is drawn on its own from its reel's weights, so:
//   - a line's cells are independent from reel to reel, and every line sees the same
//     distribution on a reel whatever its row. A reel showing a full-column wild in any of
//     its rows turns into wilds, so a line's cell on reel x is a wild with the chance that
//     any of the reel's rows shows one, and symbol s (not that wild) with
//     weight(s) * (1 - p_fullcolumn)^(rows - 1). The expected win of one line is a sum over
//     the cell combinations of a single line (symbols^reels terms); every active line
//     expects the same;
//   - the scatter count is a sum of independent per-reel counts, so its distribution is a
//     convolution of the reels' binomials, and so are the free spins a spin awards;
//   - a free-spin series plays spins of the same table: a game (a paid spin and the series
//     it starts) returns E[spin win] / (1 - E[free spins awarded per spin]).
// Figures that depend on all lines at once (hit frequency, the distribution of a spin's
// win, its standard deviation) need the joint draw of every cell: they are summed exactly
// reel by reel (JointSum.h) when that takes at most `termLimit` cell combinations, and
// otherwise say that they could not be (`exactDistribution` false) so the caller can
// measure them by simulation instead.

#include <slotkit/SimulationTally.h>
#include <slotkit/SlotEngine.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace slotsim {

struct ExactSetup {
    int32_t betIndex = 0;
    int32_t lines = 0; ///< 0 = every line
    /// Most cell combinations the joint sum may look at (some 10 million a second a thread).
    double termLimit = 2e8;
    int threads = 1;
};

/// One pay of the pay table: a run of `matches` of `symbol`, and what it brings.
struct ExactPay {
    int32_t symbol = 0;
    int32_t matches = 0;
    double lineProbability = 0.0; ///< chance that a given line shows this pay in a spin
    double returnShare = 0.0;     ///< part of the return to player it makes, series included
};

struct ExactSheet {
    double totalBet = 0.0; ///< bet per line x active lines
    int32_t lines = 0;     ///< active lines

    // ---- Exact from the per-reel weights, for any machine.
    double spinReturn = 0.0;           ///< E[a spin's line wins] / total bet
    double freeSpinsPerSpin = 0.0;     ///< E[free spins a spin awards]
    double triggerRate = 0.0;          ///< chance that a spin awards free spins
    double seriesLength = 0.0;         ///< expected free spins of a series, retriggers included
    double seriesWin = 0.0;            ///< expected win of a series, x total bet
    double returnToPlayer = 0.0;       ///< a game's expected win / its stake
    std::vector<double> scatterCounts; ///< chance of k scatters over the window, k = 0..
    std::vector<double> symbolShare;   ///< part of the return made by each symbol's runs
    std::vector<ExactPay> pays;        ///< every pay with a chance above 0

    // ---- Joint figures: exact when `exactDistribution`, else left at 0.
    bool exactDistribution = false;
    double terms = 0.0;        ///< cell combinations the joint sum looked at
    std::string whyNot;        ///< why the joint figures are not exact, when they are not
    double hitFrequency = 0.0; ///< chance that a spin has a line win
    /// Distinct win sizes of a spin (x total bet) and their chances; a spin's own win, the
    /// free spins it awards being further spins of the same table.
    std::map<double, double> spinWins;
    std::array<double, Vexa::SimulationTally::kWinBands> spinBands{}; ///< the same in bands
    double spinSigma = 0.0; ///< standard deviation of a spin's win, x total bet
    double gameSigma = 0.0; ///< of a game's win (paid spin and its series), x total bet
};

/// The z of the usual volatility index (z x sigma of a game) at 90 % and 95 % confidence.
inline constexpr double kVolatilityZ90 = 1.6448536269514722;
inline constexpr double kVolatilityZ95 = 1.959963984540054;

/// Computes the sheet. Throws std::invalid_argument for a machine the sheet cannot stand
/// for: a bet index or line count outside the tables, a reel without weights, a line
/// outside the window, free spins that never end on average (E[awarded] >= 1).
ExactSheet ComputeExactSheet(const Vexa::SlotEngine& machine, const ExactSetup& setup);

/// Distance of a simulated return from the exact one in units of the simulation's own
/// standard error (the 95 % half width / 1.96); 0 when the simulation has no spread.
double StandardErrorsFromExact(const Vexa::SimulationTally& tally, double exactReturn);

} // namespace slotsim
