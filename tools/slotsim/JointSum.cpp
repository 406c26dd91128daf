#include "JointSum.h"

#include "LineRun.h"
#include "ReelOdds.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <fmt/format.h>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace slotsim {

namespace {

using Vexa::SymbolType;

constexpr uint32_t kSettled = 0xffffffffu; // the line's pay is in the settled win

// ---- The walk over the reels.

// What the rest of a spin depends on after some reels: each line's run (or kSettled),
// the scatters seen (capped one above the reel count, where no award is left), and the win
// of the settled lines. Packed into a byte string to serve as a hash key.
struct Partial {
    std::vector<uint32_t> lines;
    uint8_t scatters = 0;
    double win = 0.0;

    std::string Key() const {
        std::string key;
        WriteKey(key);
        return key;
    }
    /// The key into `key`, reusing its storage.
    void WriteKey(std::string& key) const {
        key.resize(lines.size() * 4 + 1 + sizeof win);
        std::memcpy(key.data(), lines.data(), lines.size() * 4);
        key[lines.size() * 4] = static_cast<char>(scatters);
        std::memcpy(key.data() + lines.size() * 4 + 1, &win, sizeof win);
    }
    static Partial FromKey(const std::string& key, size_t lineCount) {
        Partial p;
        p.lines.resize(lineCount);
        std::memcpy(p.lines.data(), key.data(), lineCount * 4);
        p.scatters = static_cast<uint8_t>(key[lineCount * 4]);
        std::memcpy(&p.win, key.data() + lineCount * 4 + 1, sizeof p.win);
        return p;
    }
};

using PartialMap = std::unordered_map<std::string, double>;

struct Walk {
    const Vexa::SlotEngine& m;
    std::vector<ReelOdds> reels;
    std::vector<std::vector<int32_t>> rowOf; // line -> reel -> row
    std::vector<bool> multipliersAfter;      // reel x: a multiplier wild can still land right of it
    std::vector<int32_t> drawable;           // per reel, flattened below
    std::vector<std::vector<int32_t>>
        symbolsOn; // reel -> symbols a cell can show (no full-column wild)
    int32_t wild = -1;
    double bet = 0.0;
    uint8_t scatterCap = 0;

    // One line's state after its cell on reel x shows symbol `s`, and the win it settles.
    std::pair<uint32_t, double> Settle(int x, uint32_t state, int32_t s) const {
        const bool last = x + 1 == static_cast<int>(reels.size());
        const LineRun run = LineRun(state).Then(m.Symbols[static_cast<size_t>(s)], s);
        if (run.phase() == LineRun::kWildsOnly) {
            return {last ? kSettled : run.packed(), 0.0}; // wilds only pay nothing
        }
        if (m.Symbols[static_cast<size_t>(run.anchor())].type != SymbolType::Normal) {
            return {kSettled, 0.0}; // an anchor that never pays on lines
        }
        if (run.phase() == LineRun::kEnded || last) {
            const int32_t reward = run.Reward(m);
            if (reward == 0) {
                return {kSettled, 0.0};
            }
            if (last || !multipliersAfter[static_cast<size_t>(x)]) {
                return {kSettled, bet * reward * run.factor()};
            }
        }
        return {run.packed(), 0.0};
    }

    // The lines after reel x shows `cells` (row -> symbol; rows no line needs are unread).
    void Advance(int x, const int32_t* cells, Partial& p) const {
        for (size_t l = 0; l < p.lines.size(); ++l) {
            if (p.lines[l] != kSettled) {
                const auto [next, win] =
                    Settle(x, p.lines[l], cells[rowOf[l][static_cast<size_t>(x)]]);
                p.lines[l] = next;
                p.win += win;
            }
        }
    }

    // The symbols a cell of row r can show, grouped by what they do to the lines of `p`
    // crossing it: symbols that leave every such line in the same state, settle the same
    // win and are alike as scatters are one class, drawn once with their summed weight.
    struct CellClass {
        int32_t symbol; // a member, standing for the class
        double weight;
        bool scatter;
    };
    std::vector<CellClass> Classes(int x, int row, const Partial& p) const {
        const ReelOdds& reel = reels[static_cast<size_t>(x)];
        std::vector<CellClass> classes;
        std::vector<std::vector<std::pair<uint32_t, double>>> effects;
        for (const int32_t s : symbolsOn[static_cast<size_t>(x)]) {
            std::vector<std::pair<uint32_t, double>> effect;
            for (size_t l = 0; l < p.lines.size(); ++l) {
                if (p.lines[l] != kSettled && rowOf[l][static_cast<size_t>(x)] == row) {
                    effect.push_back(Settle(x, p.lines[l], s));
                }
            }
            const bool scatter = m.Symbols[static_cast<size_t>(s)].type == SymbolType::Scatter;
            size_t c = 0;
            while (c < classes.size() && (classes[c].scatter != scatter || effects[c] != effect)) {
                ++c;
            }
            if (c == classes.size()) {
                classes.push_back({s, 0.0, scatter});
                effects.push_back(std::move(effect));
            }
            classes[c].weight += reel.weight[static_cast<size_t>(s)];
        }
        return classes;
    }

    // Rows of reel x that some unsettled line of `p` crosses, as a bit set.
    uint32_t NeededRows(int x, const Partial& p) const {
        uint32_t needed = 0;
        for (size_t l = 0; l < p.lines.size(); ++l) {
            if (p.lines[l] != kSettled) {
                needed |= 1u << rowOf[l][static_cast<size_t>(x)];
            }
        }
        return needed;
    }

    // The combinations Expand looks at for `p`.
    double Combinations(int x, const Partial& p) const {
        double combinations = 1.0;
        const uint32_t needed = NeededRows(x, p);
        for (int r = 0; r < m.RowCount; ++r) {
            if ((needed >> r & 1u) != 0) {
                combinations *= static_cast<double>(Classes(x, r, p).size());
            }
        }
        return combinations + 1;
    }

    // Every way reel x can continue `from`, into `into`; returns the combinations looked at.
    // `into` is split in shards by the key's hash, so that shards merge side by side.
    double Expand(int x, const Partial& from, double chance, std::vector<PartialMap>& into) const {
        const ReelOdds& reel = reels[static_cast<size_t>(x)];
        const int rows = m.RowCount;
        const uint32_t needed = NeededRows(x, from);
        std::vector<int> read;
        for (int r = 0; r < rows; ++r) {
            if ((needed >> r & 1u) != 0) {
                read.push_back(r);
            }
        }
        int32_t cells[Vexa::kMaxRows] = {};
        Partial p;       // scratch, reused for every combination
        std::string key; // the same
        const auto emit = [&](double c, int scatters) {
            const uint8_t seen = p.scatters;
            p.scatters = static_cast<uint8_t>(std::min<int>(scatterCap, seen + scatters));
            p.WriteKey(key);
            p.scatters = seen;
            PartialMap& shard = into[std::hash<std::string>{}(key) % into.size()];
            if (auto found = shard.find(key); found != shard.end()) {
                found->second += c;
            } else {
                shard.emplace(key, c);
            }
        };
        const auto restart = [&] {
            p.lines.assign(from.lines.begin(), from.lines.end());
            p.scatters = from.scatters;
            p.win = from.win;
        };
        double work = 0.0;
        if (reel.covered > 0.0) {
            std::fill(cells, cells + rows, wild);
            restart();
            Advance(x, cells, p);
            emit(chance * reel.covered, 0);
            work += 1;
        }
        // Uncovered: the rows read are drawn class by class, the others only count scatters.
        const std::vector<double> unread =
            ScattersAmong(reel, rows - static_cast<int>(read.size()));
        std::vector<std::vector<CellClass>> classes;
        for (const int r : read) {
            classes.push_back(Classes(x, r, from));
        }
        std::vector<size_t> pick(read.size(), 0);
        while (true) {
            double c = chance;
            int scatters = 0;
            for (size_t i = 0; i < read.size(); ++i) {
                const CellClass& k = classes[i][pick[i]];
                cells[read[i]] = k.symbol;
                c *= k.weight;
                scatters += k.scatter ? 1 : 0;
            }
            restart();
            Advance(x, cells, p);
            for (size_t j = 0; j < unread.size(); ++j) {
                if (unread[j] > 0.0) {
                    emit(c * unread[j], scatters + static_cast<int>(j));
                }
            }
            work += 1;
            size_t i = 0;
            while (i < pick.size() && ++pick[i] == classes[i].size()) {
                pick[i++] = 0;
            }
            if (i == pick.size()) {
                break;
            }
        }
        return work;
    }
};

// ---- Every grid, read by the game's own evaluation.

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
        // A covered reel is one outcome of wilds only, as the evaluation leaves it.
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

void EvaluateGrids(Vexa::SlotEngine machine, const std::vector<std::vector<Column>>& columns,
                   int32_t lines, double bet, size_t firstFrom, size_t firstTo,
                   JointDistribution& out) {
    const size_t reels = columns.size();
    const auto rows = static_cast<size_t>(machine.RowCount);
    std::vector<int32_t> deck(reels * rows);
    std::vector<size_t> pick(reels, 0);
    std::vector<double> chanceUpTo(reels + 1, 1.0);
    Vexa::GameResult result;
    const auto place = [&](size_t x) {
        const Column& c = columns[x][pick[x]];
        std::copy(c.cells.begin(), c.cells.end(), deck.begin() + static_cast<ptrdiff_t>(x * rows));
        chanceUpTo[x + 1] = chanceUpTo[x] * c.chance;
    };
    pick[0] = firstFrom;
    for (size_t x = 0; x < reels && firstFrom < firstTo; ++x) {
        place(x);
    }
    while (pick[0] < firstTo) {
        result.ResetGame();
        result.Line = lines;
        result.RealBet = static_cast<float>(bet);
        machine.CheckSpinWin(deck, result);
        out.outcomes[{result.SpinWin, result.NewFreeSpinCount}] += chanceUpTo[reels];
        out.work += 1;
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

void Add(JointDistribution& into, const JointDistribution& part) {
    for (const auto& [outcome, chance] : part.outcomes) {
        into.outcomes[outcome] += chance;
    }
    into.work += part.work;
}

// About how many combinations the walk looks at: on each reel, the partial outcomes so far
// times the ways the reel can fall. Partial outcomes are counted as the fewer of two
// estimates: the ways the cells so far can fall, symbols told apart only by what they can
// do (each paying symbol, each kind of wild, scatters, everything else), and the ways every
// line on its own can stand.
double EstimatedWork(const Walk& walk, int32_t lines) {
    const Vexa::SlotEngine& m = walk.m;
    double byCells = 1.0, work = 0.0;
    std::map<uint32_t, double> line{{LineRun{}.packed(), 1.0}};
    for (size_t x = 0; x < walk.reels.size(); ++x) {
        std::vector<std::pair<SymbolType, int32_t>> kinds;
        for (const int32_t s : walk.symbolsOn[x]) {
            const Vexa::Symbol& symbol = m.Symbols[static_cast<size_t>(s)];
            const bool pays = symbol.type == SymbolType::Normal &&
                              std::any_of(symbol.reward.begin(), symbol.reward.end(),
                                          [](int32_t r) { return r != 0; });
            const auto kind = pays                                ? std::pair{SymbolType::Normal, s}
                              : symbol.type == SymbolType::Normal ? std::pair{SymbolType::Bonus, -1}
                                                                  : std::pair{symbol.type, -1};
            if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) {
                kinds.push_back(kind);
            }
        }
        const double column = std::pow(static_cast<double>(kinds.size()), m.RowCount) +
                              (walk.reels[x].covered > 0.0 ? 1.0 : 0.0);
        const double byLines = std::pow(static_cast<double>(line.size()), lines);
        work += std::min(byCells, byLines) * column;
        byCells *= column;
        std::map<uint32_t, double> next;
        for (const auto& [state, chance] : line) {
            for (const int32_t s : walk.symbolsOn[x]) {
                next[LineRun(state).Then(m.Symbols[static_cast<size_t>(s)], s).packed()] = 1.0;
            }
        }
        line = std::move(next);
    }
    return work;
}

// Runs job(0 .. count-1) on as many threads and waits for them.
template <class Job>
void RunOnWorkers(size_t count, Job&& job) {
    std::vector<std::thread> pool;
    for (size_t t = 1; t < count; ++t) {
        pool.emplace_back([&job, t] { job(t); });
    }
    job(0);
    for (std::thread& w : pool) {
        w.join();
    }
}

} // namespace

bool SumByReels(const Vexa::SlotEngine& machine, int32_t lines, double betPerLine, double workLimit,
                int threads, JointDistribution& out) {
    // A guard for memory (each partial outcome takes some 200 bytes): all threads together.
    constexpr size_t kStateLimit = 4'000'000;
    Walk walk{machine, ReelChances(machine), {}, {}, {}, {}, -1, betPerLine, 0};
    const auto reels = static_cast<size_t>(machine.ReelCount);
    walk.wild = machine.GetSymbolIdxByType(SymbolType::Wild);
    walk.scatterCap = static_cast<uint8_t>(machine.ReelCount + 1);
    for (int32_t l = 0; l < lines; ++l) {
        const Vexa::Line& line = machine.Lines[static_cast<size_t>(l)];
        walk.rowOf.emplace_back(line.Slots.begin(), line.Slots.begin() + machine.ReelCount);
    }
    walk.multipliersAfter.assign(reels, false);
    for (size_t x = reels; x-- > 1;) {
        walk.multipliersAfter[x - 1] = walk.multipliersAfter[x] || walk.reels[x].multipliers;
    }
    for (const ReelOdds& reel : walk.reels) {
        std::vector<int32_t> symbols;
        for (size_t i = 0; i < machine.Symbols.size(); ++i) {
            if (reel.weight[i] > 0.0 && machine.Symbols[i].type != SymbolType::WildFC) {
                symbols.push_back(static_cast<int32_t>(i));
            }
        }
        walk.symbolsOn.push_back(std::move(symbols));
    }

    // A quick estimate first, so that a machine far beyond the limit is told at once.
    if (const double estimate = EstimatedWork(walk, lines); estimate > workLimit) {
        out.whyNot = fmt::format("needs about {:.2g} cell combinations, over the limit of {:.3g}",
                                 estimate, workLimit);
        return false;
    }
    const size_t workers = static_cast<size_t>(std::max(threads, 1));
    // The partial outcomes before the next reel, in shards by their key's hash.
    std::vector<PartialMap> partials(workers);
    partials[0]
            [Partial{std::vector<uint32_t>(static_cast<size_t>(lines), LineRun{}.packed())}.Key()] =
                1.0;
    for (int x = 0; x < machine.ReelCount; ++x) {
        std::vector<const std::pair<const std::string, double>*> now;
        for (const PartialMap& shard : partials) {
            for (const auto& entry : shard) {
                now.push_back(&entry);
            }
        }
        // What this reel will look at: a quick bound first (every symbol on every row read),
        // the exact count by classes only when the bound is over the limit and few enough
        // partial outcomes make counting cheap.
        const double everySymbol =
            std::pow(static_cast<double>(walk.symbolsOn[static_cast<size_t>(x)].size()),
                     machine.RowCount) +
            1;
        double predicted = static_cast<double>(now.size()) * everySymbol;
        if (out.work + predicted > workLimit && now.size() <= 20'000) {
            predicted = 0.0;
            for (const auto* entry : now) {
                predicted += walk.Combinations(
                    x, Partial::FromKey(entry->first, static_cast<size_t>(lines)));
            }
        }
        if (out.work + predicted > workLimit) {
            out.whyNot = fmt::format("needs more than {:.3g} cell combinations, over the limit "
                                     "of {:.3g}",
                                     out.work + predicted, workLimit);
            return false;
        }
        // Each worker expands its share into shards of its own; shard s of every worker
        // then merges into the next shard s, the shards side by side.
        std::vector<std::vector<PartialMap>> parts(workers, std::vector<PartialMap>(workers));
        std::vector<double> work(workers, 0.0);
        std::atomic<size_t> kept{0};
        std::atomic<bool> tooMany{false};
        RunOnWorkers(workers, [&](size_t t) {
            std::vector<PartialMap>& mine = parts[t];
            for (size_t i = now.size() * t / workers;
                 i < now.size() * (t + 1) / workers && !tooMany; ++i) {
                size_t before = 0;
                for (const PartialMap& shard : mine) {
                    before += shard.size();
                }
                work[t] +=
                    walk.Expand(x, Partial::FromKey(now[i]->first, static_cast<size_t>(lines)),
                                now[i]->second, mine);
                size_t after = 0;
                for (const PartialMap& shard : mine) {
                    after += shard.size();
                }
                if (kept += after - before; kept > kStateLimit) {
                    tooMany = true;
                }
            }
        });
        for (const double w : work) {
            out.work += w;
        }
        if (tooMany) {
            out.whyNot =
                fmt::format("would keep more than {} partial outcomes at once", kStateLimit);
            return false;
        }
        std::vector<PartialMap> next(workers);
        RunOnWorkers(workers, [&](size_t shard) {
            for (size_t t = 0; t < workers; ++t) {
                for (const auto& [key, chance] : parts[t][shard]) {
                    next[shard][key] += chance;
                }
                parts[t][shard] = PartialMap{};
            }
        });
        partials = std::move(next);
    }
    for (const PartialMap& shard : partials) {
        for (const auto& [key, chance] : shard) {
            const Partial p = Partial::FromKey(key, static_cast<size_t>(lines));
            out.outcomes[{p.win, FreeSpinsFor(machine, p.scatters)}] += chance;
        }
    }
    return true;
}

double GridCount(const Vexa::SlotEngine& machine) {
    double grids = 1.0;
    for (const ReelOdds& reel : ReelChances(machine)) {
        double symbols = 0.0;
        for (size_t i = 0; i < machine.Symbols.size(); ++i) {
            symbols += reel.weight[i] > 0.0 && machine.Symbols[i].type != SymbolType::WildFC;
        }
        grids *= std::pow(symbols, machine.RowCount) + (reel.covered > 0.0 ? 1.0 : 0.0);
    }
    return grids;
}

void SumEveryGrid(const Vexa::SlotEngine& machine, int32_t lines, double betPerLine, int threads,
                  JointDistribution& out) {
    std::vector<std::vector<Column>> columns;
    for (const ReelOdds& reel : ReelChances(machine)) {
        columns.push_back(ColumnOutcomes(machine, reel));
    }
    const size_t first = columns[0].size();
    const size_t workers = std::clamp<size_t>(static_cast<size_t>(std::max(1, threads)), 1, first);
    std::vector<JointDistribution> parts(workers);
    std::vector<std::thread> pool;
    for (size_t t = 0; t < workers; ++t) {
        pool.emplace_back([&, t] {
            EvaluateGrids(machine, columns, lines, betPerLine, first * t / workers,
                          first * (t + 1) / workers, parts[t]);
        });
    }
    for (std::thread& w : pool) {
        w.join();
    }
    for (const JointDistribution& p : parts) {
        Add(out, p);
    }
}

} // namespace slotsim
