/*
 * Turns each reel's symbol frequencies into probabilities and derives from them the distributions
 * of a cell and of scatters. ReelChances must run first, since ScattersAmong reads the fullColumn
 * and scatter chances it stores. FreeSpinsFor stands apart and reads only the machine's scatter
 * rewards.
 */
#include "ReelOdds.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace slotsim {

using Vexa::SymbolType;

int32_t FreeSpinsFor(const Vexa::SlotEngine& m, size_t scatters) {
    const Vexa::Symbol* scatter = m.GetSymbolByType(SymbolType::Scatter);
    if (scatter == nullptr || scatters < 3 || scatters > static_cast<size_t>(m.ReelCount)) {
        return 0;
    }
    // Rewards are stored by count minus one, so 3 scatters read reward[2].
    return scatter->reward[scatters - 1];
}

std::vector<double> ScattersAmong(const ReelOdds& reel, int cells) {
    const double other = std::max(0.0, 1.0 - reel.fullColumn - reel.scatter);
    std::vector<double> chance(static_cast<size_t>(cells) + 1, 0.0);
    double choose = 1.0;
    for (int j = 0; j <= cells; ++j) {
        // The terms add up to (1 - fullColumn)^cells rather than 1, because covered cells are left
        // out.
        chance[static_cast<size_t>(j)] =
            choose * std::pow(reel.scatter, j) * std::pow(other, cells - j);
        // Steps C(cells, j) to C(cells, j + 1); for 3 cells it runs 1, 3, 3, 1.
        choose = choose * (cells - j) / (j + 1);
    }
    return chance;
}

std::vector<ReelOdds> ReelChances(const Vexa::SlotEngine& m) {
    const size_t n = m.Symbols.size();
    const int32_t wild = m.GetSymbolIdxByType(SymbolType::Wild);
    std::vector<ReelOdds> reels(static_cast<size_t>(m.ReelCount));
    for (int x = 0; x < m.ReelCount; ++x) {
        ReelOdds& r = reels[static_cast<size_t>(x)];
        double total = 0.0;
        for (const Vexa::Symbol& s : m.Symbols) {
            // A negative frequency counts as 0 here and in the weights below, so the weights add
            // up to 1.
            total += std::max(0, s.frequency[static_cast<size_t>(x)]);
        }
        if (total <= 0.0) {
            throw std::invalid_argument("reel " + std::to_string(x) + " has no weighted symbol");
        }
        r.weight.resize(n);
        for (size_t i = 0; i < n; ++i) {
            r.weight[i] = std::max(0, m.Symbols[i].frequency[static_cast<size_t>(x)]) / total;
            const SymbolType type = m.Symbols[i].type;
            r.fullColumn += type == SymbolType::WildFC ? r.weight[i] : 0.0;
            r.scatter += type == SymbolType::Scatter ? r.weight[i] : 0.0;
            r.multipliers =
                r.multipliers ||
                ((type == SymbolType::Wild2X || type == SymbolType::Wild3X) && r.weight[i] > 0.0);
        }
        const double clear = 1.0 - r.fullColumn;
        r.covered = 1.0 - std::pow(clear, m.RowCount);
        if (r.covered > 0.0 && wild < 0) {
            throw std::invalid_argument("a full-column wild can land on reel " + std::to_string(x) +
                                        " but the table has no Wild");
        }
        r.lineCell.assign(n, 0.0);
        for (size_t i = 0; i < n; ++i) {
            if (m.Symbols[i].type != SymbolType::WildFC) {
                // The reel's other rows must also be free of full-column wilds: weight 0.2, chance
                // 0.1 and 3 rows give 0.2 * 0.81 = 0.162.
                r.lineCell[i] = r.weight[i] * std::pow(clear, m.RowCount - 1);
            }
        }
        if (wild >= 0) {
            // Added, not assigned, because a Wild can also land by itself; lineCell then adds up
            // to 1.
            r.lineCell[static_cast<size_t>(wild)] += r.covered;
        }
    }
    return reels;
}

} // namespace slotsim
