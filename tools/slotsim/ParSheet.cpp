/*
 * Works out a machine's return, pay shares, free spins and spreads by summing chances instead of
 * playing spins. Free spins come first, from the scatter counts alone, because the spins per game
 * they imply scale the later return shares. One line's outcomes then give the return, and last the
 * joint sum over whole windows adds hit frequency, win sizes and spreads, reading the stake and
 * spin return already in the sheet. Unusable input throws std::invalid_argument, while a joint sum
 * over its limit only leaves a reason in the sheet.
 */
#include "ParSheet.h"

#include "JointSum.h"
#include "LineRun.h"
#include "ReelOdds.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <unordered_map>

namespace slotsim {

namespace {

using Vexa::SymbolType;

// The chance of every way a single line can end, reel by reel.
std::map<uint32_t, double> LineOutcomes(const Vexa::SlotEngine& m,
                                        const std::vector<ReelOdds>& reels) {
    std::map<uint32_t, double> states{{LineRun{}.packed(), 1.0}};
    for (const ReelOdds& reel : reels) {
        std::map<uint32_t, double> next;
        for (const auto& [state, chance] : states) {
            for (size_t i = 0; i < m.Symbols.size(); ++i) {
                if (reel.lineCell[i] > 0.0) {
                    // Different symbols can lead to the same state, so chances add up: once a run
                    // has ended, every symbol that is not a multiplier wild leaves the state
                    // unchanged.
                    next[LineRun(state).Then(m.Symbols[i], static_cast<int32_t>(i)).packed()] +=
                        chance * reel.lineCell[i];
                }
            }
        }
        states = std::move(next);
    }
    return states;
}

// The chance of k scatters over the whole window: per reel a binomial over its rows (a
// covered reel shows wilds only), convolved over the reels.
std::vector<double> ScatterCounts(const Vexa::SlotEngine& m, const std::vector<ReelOdds>& reels) {
    // Before any reel, zero scatters is certain.
    std::vector<double> counts{1.0};
    for (const ReelOdds& reel : reels) {
        std::vector<double> column = ScattersAmong(reel, m.RowCount);
        column[0] += reel.covered; // a covered reel shows wilds only
        // Counts of 0 to 2 and 0 to 3 have 3 and 4 entries and combine into 0 to 5, so 6 entries.
        std::vector<double> next(counts.size() + column.size() - 1, 0.0);
        for (size_t a = 0; a < counts.size(); ++a) {
            for (size_t b = 0; b < column.size(); ++b) {
                next[a + b] += counts[a] * column[b];
            }
        }
        counts = std::move(next);
    }
    return counts;
}

// Hit frequency, the win sizes and the spreads from the joint sum over every cell.
void JointFigures(const Vexa::SlotEngine& m, const ExactSetup& setup, double bet,
                  ExactSheet& sheet) {
    JointDistribution joint;
    const bool summed = SumByReels(m, sheet.lines, bet, setup.termLimit, setup.threads, joint);
    // Stored before the early return, so the sheet tells the work even when the sum gave up.
    sheet.terms = joint.work;
    if (!summed) {
        sheet.whyNot = joint.whyNot;
        return;
    }
    double w2 = 0.0, f = 0.0, f2 = 0.0, wf = 0.0;
    const double stake = sheet.totalBet;
    for (const auto& [outcome, chance] : joint.outcomes) {
        const auto [win, spins] = outcome;
        const double multiple = win / stake;
        // Outcomes are keyed by win and free spins together, so one multiple can turn up several
        // times and its chances must add.
        sheet.spinWins[multiple] += chance;
        sheet.spinBands[static_cast<size_t>(Vexa::SimulationTally::WinBand(multiple))] += chance;
        sheet.hitFrequency += win > 0.0 ? chance : 0.0;
        w2 += chance * win * win;
        f += chance * spins;
        f2 += chance * spins * spins;
        wf += chance * win * spins;
    }
    sheet.exactDistribution = true;
    const double ew = sheet.spinReturn * stake;
    // The variance is E[W^2] - E[W]^2; rounding can push it slightly below zero when wins hardly
    // vary, hence the clamp before the root.
    sheet.spinSigma = std::sqrt(std::max(0.0, w2 - ew * ew)) / stake;
    // A game is its paid spin plus one further game for every free spin the spin awards
    // (T = W + T_1 + ... + T_F), so E[T^2] (1 - E[F]) = E[W^2] + 2 E[WF] E[T] + E[F(F-1)] E[T]^2.
    const double et = ew / (1.0 - f);
    // f2 - f is E[F(F-1)]. With no free spins this reduces to w2, and the game's spread equals the
    // spin's.
    const double et2 = (w2 + 2.0 * wf * et + (f2 - f) * et * et) / (1.0 - f);
    sheet.gameSigma = std::sqrt(std::max(0.0, et2 - et * et)) / stake;
}

} // namespace

ExactSheet ComputeExactSheet(const Vexa::SlotEngine& machine, const ExactSetup& setup) {
    if (setup.betIndex < 0 || static_cast<size_t>(setup.betIndex) >= machine.BetTable.size()) {
        throw std::invalid_argument("bet index " + std::to_string(setup.betIndex) +
                                    " is not in the bet table");
    }
    const int32_t lines =
        setup.lines == 0 ? static_cast<int32_t>(machine.Lines.size()) : setup.lines;
    // Also catches an empty line table, where the default of all lines gives 0.
    if (lines < 1 || static_cast<size_t>(lines) > machine.Lines.size()) {
        throw std::invalid_argument(std::to_string(lines) + " active lines, the table has " +
                                    std::to_string(machine.Lines.size()));
    }
    // The joint sum uses these rows as bit positions and cell indices, so they must be checked
    // before it runs.
    for (int32_t l = 0; l < lines; ++l) {
        for (int x = 0; x < machine.ReelCount; ++x) {
            const int32_t row = machine.Lines[static_cast<size_t>(l)].Slots[static_cast<size_t>(x)];
            if (row < 0 || row >= machine.RowCount) {
                throw std::invalid_argument("line " + std::to_string(l) +
                                            " crosses a row outside the window");
            }
        }
    }
    ExactSheet sheet;
    sheet.lines = lines;
    const double bet = machine.BetTable[static_cast<size_t>(setup.betIndex)];
    sheet.totalBet = bet * lines;
    const std::vector<ReelOdds> reels = ReelChances(machine);

    // Free spins from the scatter count.
    sheet.scatterCounts = ScatterCounts(machine, reels);
    for (size_t k = 0; k < sheet.scatterCounts.size(); ++k) {
        const int32_t spins = FreeSpinsFor(machine, k);
        sheet.freeSpinsPerSpin += sheet.scatterCounts[k] * spins;
        sheet.triggerRate += spins > 0 ? sheet.scatterCounts[k] : 0.0;
    }
    // Must come before the division below, which needs a positive 1 - freeSpinsPerSpin.
    if (sheet.freeSpinsPerSpin >= 1.0) {
        throw std::invalid_argument(
            "a spin awards " + std::to_string(sheet.freeSpinsPerSpin) +
            " free spins on average: a series would never end and the return is unbounded");
    }
    // An average of 0.2 free spins per spin gives 1 / 0.8 = 1.25 spins per game, retriggers
    // included.
    const double series = 1.0 / (1.0 - sheet.freeSpinsPerSpin); // spins per game

    // Line wins: one line's outcomes, the same on every active line.
    std::map<std::pair<int32_t, int32_t>, ExactPay> pays;
    sheet.symbolShare.assign(machine.Symbols.size(), 0.0);
    double lineReturn = 0.0; // E[one line's win] in bets per line
    // Lines share cells and so depend on each other, but expected wins add regardless, so one
    // line's sum times the line count is exact.
    for (const auto& [packed, chance] : LineOutcomes(machine, reels)) {
        const LineRun line(packed);
        const double pay = line.Reward(machine) * line.factor();
        // Also keeps lines of wilds only away from the code below: their anchor is -1, which would
        // index outside symbolShare.
        if (pay == 0.0) {
            continue;
        }
        lineReturn += chance * pay;
        const double share = chance * pay * bet * lines * series / sheet.totalBet;
        // Outcomes that differ only in multiplier, or in whether the run was cut short, share one
        // entry.
        ExactPay& p = pays[{line.anchor(), line.matches()}];
        p.symbol = line.anchor();
        p.matches = line.matches();
        p.lineProbability += chance;
        p.returnShare += share;
        sheet.symbolShare[static_cast<size_t>(line.anchor())] += share;
    }
    for (const auto& [key, pay] : pays) {
        sheet.pays.push_back(pay);
    }
    sheet.spinReturn = lineReturn * bet * lines / sheet.totalBet;
    sheet.returnToPlayer = sheet.spinReturn * series;
    const double seriesFreeSpins = sheet.freeSpinsPerSpin * series; // free spins per game
    // Per triggered series: 10 spins awarded at a rate of 0.01 make 0.1 per spin and 0.111 per
    // game, so a series averages 11.1 spins with its retriggers.
    if (sheet.triggerRate > 0.0) {
        sheet.seriesLength = seriesFreeSpins / sheet.triggerRate;
        sheet.seriesWin = seriesFreeSpins * sheet.spinReturn / sheet.triggerRate;
    }

    if (machine.Symbols.size() > 4095) {
        throw std::invalid_argument("more than 4095 symbols");
    }
    JointFigures(machine, setup, bet, sheet);
    return sheet;
}

double StandardErrorsFromExact(const Vexa::SimulationTally& tally, double exactReturn) {
    // Turns the half width of a 95% normal interval into one standard error: 0.0196 becomes 0.01,
    // so a tally 0.02 above the exact return gives 2. A zero error gives 0 instead of a division
    // by zero.
    const double error = tally.ReturnToPlayerHalfWidth() / 1.96;
    return error > 0.0 ? (tally.ReturnToPlayer() - exactReturn) / error : 0.0;
}

} // namespace slotsim
