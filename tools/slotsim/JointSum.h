#pragma once
// The joint distribution of a spin's line win and the free spins it awards, summed exactly
// over every way the cells of a kit machine can fall.
//
// Two ways to the same sum:
//   - SumByReels walks the reels left to right keeping, for each way the reels so far can
//     have fallen, only what the rest of the spin still depends on: where each line's run
//     stands (leading wilds, the anchor's run going on, or ended with a pay still waiting
//     for multiplier wilds further right), the scatters seen and the win already settled.
//     Lines whose fate is settled drop out, and on each reel only the rows crossed by
//     unsettled lines are drawn one by one (the other rows count only as scatters or a
//     full-column wild), so the shipped machines sum in a fraction of a second.
//   - SumEveryGrid evaluates every grid with the game's own CheckSpinWin. It is only
//     affordable for small machines, where it checks SumByReels.

#include <slotkit/SlotEngine.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace slotsim {

struct JointDistribution {
    /// (spin win in credits, free spins awarded) -> chance.
    std::map<std::pair<double, int32_t>, double> outcomes;
    double work = 0.0; ///< cell combinations looked at
    /// Why SumByReels gave up ("needs 3.1e+08 cell combinations, over the limit of 2e+08").
    std::string whyNot;
};

/// Sums by reels; gives up (returns false, `out.work` then says how many combinations it
/// had looked at and foresaw) before looking at more than `workLimit` cell combinations.
bool SumByReels(const Vexa::SlotEngine& machine, int32_t lines, double betPerLine, double workLimit,
                int threads, JointDistribution& out);

/// Sums over every grid; `out.work` is the number of grids.
void SumEveryGrid(const Vexa::SlotEngine& machine, int32_t lines, double betPerLine, int threads,
                  JointDistribution& out);

/// Grids SumEveryGrid would evaluate.
double GridCount(const Vexa::SlotEngine& machine);

} // namespace slotsim
