#pragma once
// The chances of each reel of a kit machine: every cell is drawn on its own from its
// reel's weights, and a reel that shows a full-column wild in any row turns into wilds.

#include <slotkit/SlotEngine.h>

#include <vector>

namespace slotsim {

struct ReelOdds {
    std::vector<double> weight;   ///< per symbol: chance of a freshly drawn cell
    std::vector<double> lineCell; ///< per symbol: chance of one cell once wilds covered it
    double fullColumn = 0.0;      ///< chance of one cell being a full-column wild
    double covered = 0.0;         ///< chance that the reel turns into wilds
    double scatter = 0.0;         ///< chance of one cell being a scatter
    bool multipliers = false;     ///< a multiplier wild can land here
};

/// Chance that `cells` cells of the reel show no full-column wild and exactly j scatters,
/// for j = 0 .. cells (the rest: the reel is covered, or the cells show other symbols).
std::vector<double> ScattersAmong(const ReelOdds& reel, int cells);

/// Free spins that `scatters` scatters anywhere award: the first Scatter's reward for 3 up
/// to as many scatters as reels, nothing otherwise.
int32_t FreeSpinsFor(const Vexa::SlotEngine& machine, size_t scatters);

/// The odds of every reel. Throws std::invalid_argument for a reel without weights, or a
/// full-column wild in a table without a Wild to cover with.
std::vector<ReelOdds> ReelChances(const Vexa::SlotEngine& machine);

} // namespace slotsim
