#include "ParSheet.h"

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

// The chances of one reel: each symbol's share of the reel's weight, and what a single
// cell of a line shows once full-column wilds have covered their reel.
struct ReelOdds {
    std::vector<double> weight;   // per symbol: chance of a freshly drawn cell
    std::vector<double> lineCell; // per symbol: chance of a line's cell after the cover
    double fullColumn = 0.0;      // chance of one cell being a full-column wild
    double covered = 0.0;         // chance that the reel turns into wilds
};

std::vector<ReelOdds> ReelChances(const Vexa::SlotEngine& m) {
    const size_t n = m.Symbols.size();
    const int32_t wild = m.GetSymbolIdxByType(SymbolType::Wild);
    std::vector<ReelOdds> reels(static_cast<size_t>(m.ReelCount));
    for (int x = 0; x < m.ReelCount; ++x) {
        ReelOdds& r = reels[static_cast<size_t>(x)];
        double total = 0.0;
        for (const Vexa::Symbol& s : m.Symbols) {
            total += std::max(0, s.frequency[static_cast<size_t>(x)]);
        }
        if (total <= 0.0) {
            throw std::invalid_argument("reel " + std::to_string(x) + " has no weighted symbol");
        }
        r.weight.resize(n);
        for (size_t i = 0; i < n; ++i) {
            r.weight[i] = std::max(0, m.Symbols[i].frequency[static_cast<size_t>(x)]) / total;
            if (m.Symbols[i].type == SymbolType::WildFC) {
                r.fullColumn += r.weight[i];
            }
        }
        const double clear = 1.0 - r.fullColumn;
        r.covered = 1.0 - std::pow(clear, m.RowCount);
        if (r.covered > 0.0 && wild < 0) {
            throw std::invalid_argument("a full-column wild can land on reel " +
                                        std::to_string(x) + " but the table has no Wild");
        }
        r.lineCell.assign(n, 0.0);
        for (size_t i = 0; i < n; ++i) {
            if (m.Symbols[i].type != SymbolType::WildFC) {
                r.lineCell[i] = r.weight[i] * std::pow(clear, m.RowCount - 1);
            }
        }
        if (wild >= 0) {
            r.lineCell[static_cast<size_t>(wild)] += r.covered;
        }
    }
    return reels;
}

// Multiplier wilds over a whole line: any Wild3X triples, two or more Wild2X make four
// times, one Wild2X twice.
double LineFactor(int wild2x, bool wild3x) {
    if (wild3x) {
        return 3.0;
    }
    return wild2x >= 2 ? 4.0 : (wild2x == 1 ? 2.0 : 1.0);
}

// One line read from reel 0: leading wilds, then the anchor's run, then the rest of the
// line (where only multiplier wilds still count).
struct LineState {
    int8_t phase = 0;   // 0 wilds only so far, 1 the anchor's run goes on, 2 the run ended
    int8_t matches = 0; // run length so far (phase 0 and 1), final (phase 2)
    int8_t wild2x = 0;  // Wild2X on the line so far, counted up to 2
    int8_t wild3x = 0;
    int16_t anchor = -1;
    auto Key() const { return std::tie(phase, matches, wild2x, wild3x, anchor); }
    bool operator<(const LineState& o) const { return Key() < o.Key(); }
};

LineState Step(const LineState& s, const Vexa::Symbol& symbol, int index) {
    LineState next = s;
    next.wild2x = static_cast<int8_t>(
        std::min(2, s.wild2x + (symbol.type == SymbolType::Wild2X ? 1 : 0)));
    next.wild3x = static_cast<int8_t>(s.wild3x | (symbol.type == SymbolType::Wild3X ? 1 : 0));
    const bool wild = symbol.IsWild();
    if (s.phase == 0) {
        next.matches = static_cast<int8_t>(s.matches + 1);
        if (!wild) {
            next.phase = 1;
            next.anchor = static_cast<int16_t>(index);
        }
    } else if (s.phase == 1) {
        if (wild || index == s.anchor) {
            next.matches = static_cast<int8_t>(s.matches + 1);
        } else {
            next.phase = 2;
        }
    }
    return next;
}

// The line reward of a finished line state, in multiples of the bet per line.
double LinePay(const Vexa::SlotEngine& m, const LineState& s) {
    if (s.phase == 0 || s.anchor < 0) {
        return 0.0; // a line of wilds only pays nothing
    }
    const Vexa::Symbol& anchor = m.Symbols[static_cast<size_t>(s.anchor)];
    if (anchor.type != SymbolType::Normal) {
        return 0.0;
    }
    const int32_t reward = anchor.reward[static_cast<size_t>(s.matches - 1)];
    return reward == 0 ? 0.0 : reward * LineFactor(s.wild2x, s.wild3x != 0);
}

// The chance of every way a single line can end, reel by reel.
std::map<LineState, double> LineOutcomes(const Vexa::SlotEngine& m,
                                         const std::vector<ReelOdds>& reels) {
    std::map<LineState, double> states{{LineState{}, 1.0}};
    for (const ReelOdds& reel : reels) {
        std::map<LineState, double> next;
        for (const auto& [state, chance] : states) {
            for (size_t i = 0; i < m.Symbols.size(); ++i) {
                if (reel.lineCell[i] > 0.0) {
                    next[Step(state, m.Symbols[i], static_cast<int>(i))] +=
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
    std::vector<double> counts{1.0};
    const int rows = m.RowCount;
    for (const ReelOdds& reel : reels) {
        double scatter = 0.0;
        for (size_t i = 0; i < m.Symbols.size(); ++i) {
            scatter += m.Symbols[i].type == SymbolType::Scatter ? reel.weight[i] : 0.0;
        }
        const double other = 1.0 - reel.fullColumn - scatter;
        std::vector<double> column(static_cast<size_t>(rows) + 1, 0.0);
        double choose = 1.0;
        for (int j = 0; j <= rows; ++j) {
            column[static_cast<size_t>(j)] =
                choose * std::pow(scatter, j) * std::pow(std::max(other, 0.0), rows - j);
            choose = choose * (rows - j) / (j + 1);
        }
        column[0] += reel.covered;
        std::vector<double> next(counts.size() + static_cast<size_t>(rows), 0.0);
        for (size_t a = 0; a < counts.size(); ++a) {
            for (size_t b = 0; b < column.size(); ++b) {
                next[a + b] += counts[a] * column[b];
            }
        }
        counts = std::move(next);
    }
    return counts;
}

int32_t FreeSpinsFor(const Vexa::SlotEngine& m, size_t scatters) {
    const Vexa::Symbol* scatter = m.GetSymbolByType(SymbolType::Scatter);
    if (scatter == nullptr || scatters < 3 || scatters > static_cast<size_t>(m.ReelCount)) {
        return 0;
    }
    return scatter->reward[scatters - 1];
}

// Every outcome of one reel's column: its cells bottom to top and its chance. A covered
// reel is one outcome of wilds only, as the evaluation would leave it.
struct Column {
    std::vector<int32_t> cells;
    double chance;
};

std::vector<Column> ColumnOutcomes(const Vexa::SlotEngine& m, const ReelOdds& reel) {
    std::vector<int32_t> symbols;
    for (size_t i = 0; i < m.Symbols.size(); ++i) {
        if (reel.weight[i] > 0.0 && m.Symbols[i].type != SymbolType::WildFC) {
            symbols.push_back(static_cast<int32_t>(i));
        }
    }
    std::vector<Column> columns;
    if (reel.covered > 0.0) {
        columns.push_back({std::vector<int32_t>(static_cast<size_t>(m.RowCount),
                                                m.GetSymbolIdxByType(SymbolType::Wild)),
                           reel.covered});
    }
    std::vector<size_t> pick(static_cast<size_t>(m.RowCount), 0);
    while (!symbols.empty()) {
        Column c{std::vector<int32_t>(pick.size()), 1.0};
        for (size_t y = 0; y < pick.size(); ++y) {
            c.cells[y] = symbols[pick[y]];
            c.chance *= reel.weight[static_cast<size_t>(symbols[pick[y]])];
        }
        columns.push_back(std::move(c));
        size_t y = 0;
        while (y < pick.size() && ++pick[y] == symbols.size()) {
            pick[y++] = 0;
        }
        if (y == pick.size()) {
            break;
        }
    }
    return columns;
}

// Sums of a part of the joint sum; parts are added in a fixed order.
struct JointPart {
    std::unordered_map<float, double> wins; // a spin's win (credits) -> chance
    double hit = 0.0, w2 = 0.0, f = 0.0, f2 = 0.0, wf = 0.0;
};

void SumJoint(Vexa::SlotEngine machine, const std::vector<std::vector<Column>>& columns,
              const ExactSetup& setup, size_t firstFrom, size_t firstTo, JointPart& part) {
    const size_t reels = columns.size();
    const auto rows = static_cast<size_t>(machine.RowCount);
    std::vector<int32_t> deck(reels * rows);
    std::vector<size_t> pick(reels, 0);
    std::vector<double> chanceUpTo(reels + 1, 1.0);
    Vexa::GameResult result;
    const auto bet = machine.BetTable[static_cast<size_t>(setup.betIndex)];
    const auto place = [&](size_t x) {
        const Column& c = columns[x][pick[x]];
        std::copy(c.cells.begin(), c.cells.end(), deck.begin() + static_cast<ptrdiff_t>(x * rows));
        chanceUpTo[x + 1] = chanceUpTo[x] * c.chance;
    };
    pick[0] = firstFrom;
    for (size_t x = 0; x < reels; ++x) {
        place(x);
    }
    while (pick[0] < firstTo) {
        result.ResetGame();
        result.Line = setup.lines;
        result.RealBet = bet;
        machine.CheckSpinWin(deck, result);
        const double chance = chanceUpTo[reels];
        const double w = result.SpinWin;
        const double f = result.NewFreeSpinCount;
        part.wins[result.SpinWin] += chance;
        part.hit += w > 0.0 ? chance : 0.0;
        part.w2 += chance * w * w;
        part.f += chance * f;
        part.f2 += chance * f * f;
        part.wf += chance * w * f;
        // Next combination: the last reel turns fastest.
        size_t x = reels;
        while (x-- > 0) {
            if (++pick[x] < columns[x].size() || x == 0) {
                break;
            }
            pick[x] = 0;
        }
        if (pick[0] >= firstTo) {
            break;
        }
        for (size_t y = x; y < reels; ++y) {
            place(y);
        }
    }
}

void JointFigures(const Vexa::SlotEngine& m, const std::vector<ReelOdds>& reels,
                  const ExactSetup& setup, ExactSheet& sheet) {
    std::vector<std::vector<Column>> columns;
    sheet.terms = 1.0;
    for (const ReelOdds& reel : reels) {
        const double outcomes =
            std::pow(static_cast<double>(std::count_if(
                         reel.weight.begin(), reel.weight.end(), [](double w) { return w > 0; })),
                     m.RowCount);
        sheet.terms *= outcomes + (reel.covered > 0.0 ? 1.0 : 0.0);
    }
    if (sheet.terms > setup.termLimit) {
        return;
    }
    for (const ReelOdds& reel : reels) {
        columns.push_back(ColumnOutcomes(m, reel));
    }
    sheet.terms = 1.0;
    for (const auto& c : columns) {
        sheet.terms *= static_cast<double>(c.size());
    }
    const size_t first = columns[0].size();
    const size_t threads =
        std::clamp<size_t>(static_cast<size_t>(std::max(1, setup.threads)), 1, first);
    std::vector<JointPart> parts(threads);
    std::vector<std::thread> workers;
    for (size_t t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            SumJoint(m, columns, setup, first * t / threads, first * (t + 1) / threads, parts[t]);
        });
    }
    for (std::thread& w : workers) {
        w.join();
    }
    JointPart all;
    for (const JointPart& p : parts) {
        for (const auto& [win, chance] : p.wins) {
            all.wins[win] += chance;
        }
        all.hit += p.hit;
        all.w2 += p.w2;
        all.f += p.f;
        all.f2 += p.f2;
        all.wf += p.wf;
    }
    const double stake = sheet.totalBet;
    for (const auto& [win, chance] : all.wins) {
        const double multiple = win / stake;
        sheet.spinWins[multiple] += chance;
        sheet.spinBands[static_cast<size_t>(Vexa::SimulationTally::WinBand(multiple))] += chance;
    }
    sheet.exactDistribution = true;
    sheet.hitFrequency = all.hit;
    const double ew = sheet.spinReturn * stake;
    sheet.spinSigma = std::sqrt(std::max(0.0, all.w2 - ew * ew)) / stake;
    // A game is its paid spin plus one further game for every free spin the spin awards
    // (T = W + T_1 + ... + T_F), so E[T^2] (1 - E[F]) = E[W^2] + 2 E[WF] E[T] + E[F(F-1)] E[T]^2.
    const double et = ew / (1.0 - all.f);
    const double et2 = (all.w2 + 2.0 * all.wf * et + (all.f2 - all.f) * et * et) / (1.0 - all.f);
    sheet.gameSigma = std::sqrt(std::max(0.0, et2 - et * et)) / stake;
}

} // namespace

ExactSheet ComputeExactSheet(const Vexa::SlotEngine& machine, const ExactSetup& setup) {
    if (setup.betIndex < 0 || static_cast<size_t>(setup.betIndex) >= machine.BetTable.size()) {
        throw std::invalid_argument("bet index " + std::to_string(setup.betIndex) +
                                    " is not in the bet table");
    }
    const int32_t lines = setup.lines == 0 ? static_cast<int32_t>(machine.Lines.size())
                                           : setup.lines;
    if (lines < 1 || static_cast<size_t>(lines) > machine.Lines.size()) {
        throw std::invalid_argument(std::to_string(lines) + " active lines, the table has " +
                                    std::to_string(machine.Lines.size()));
    }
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
    if (sheet.freeSpinsPerSpin >= 1.0) {
        throw std::invalid_argument(
            "a spin awards " + std::to_string(sheet.freeSpinsPerSpin) +
            " free spins on average: a series would never end and the return is unbounded");
    }
    const double series = 1.0 / (1.0 - sheet.freeSpinsPerSpin); // spins per game

    // Line wins: one line's outcomes, the same on every active line.
    std::map<std::pair<int32_t, int32_t>, ExactPay> pays;
    sheet.symbolShare.assign(machine.Symbols.size(), 0.0);
    double lineReturn = 0.0; // E[one line's win] in bets per line
    for (const auto& [state, chance] : LineOutcomes(machine, reels)) {
        const double pay = LinePay(machine, state);
        if (pay == 0.0) {
            continue;
        }
        lineReturn += chance * pay;
        const double share = chance * pay * bet * lines * series / sheet.totalBet;
        ExactPay& p = pays[{state.anchor, state.matches}];
        p.symbol = state.anchor;
        p.matches = state.matches;
        p.lineProbability += chance;
        p.returnShare += share;
        sheet.symbolShare[static_cast<size_t>(state.anchor)] += share;
    }
    for (const auto& [key, pay] : pays) {
        sheet.pays.push_back(pay);
    }
    sheet.spinReturn = lineReturn * bet * lines / sheet.totalBet;
    sheet.returnToPlayer = sheet.spinReturn * series;
    const double seriesFreeSpins = sheet.freeSpinsPerSpin * series; // free spins per game
    if (sheet.triggerRate > 0.0) {
        sheet.seriesLength = seriesFreeSpins / sheet.triggerRate;
        sheet.seriesWin = seriesFreeSpins * sheet.spinReturn / sheet.triggerRate;
    }

    JointFigures(machine, reels, {setup.betIndex, lines, setup.termLimit, setup.threads}, sheet);
    return sheet;
}

double StandardErrorsFromExact(const Vexa::SimulationTally& tally, double exactReturn) {
    const double error = tally.ReturnToPlayerHalfWidth() / 1.96;
    return error > 0.0 ? (tally.ReturnToPlayer() - exactReturn) / error : 0.0;
}

} // namespace slotsim
