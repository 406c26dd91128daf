/*
 * Turns the configured symbols, lines and reel weights into random result grids, and grids into
 * wins. CreateChoice compiles the public tables into per-reel choosers, draw constants and the
 * evaluator, and keeps a flat copy of what it compiled. GetDeck and CheckSpinWin compare the live
 * tables with that copy first and recompile on a difference. Both simulations compile once, then
 * run the same draw and evaluation directly for each spin, so the tables must stay unchanged until
 * the loop ends.
 */
#include "slotkit/SlotEngine.h"

#include "engine/Log.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Vexa {

namespace {

// The 128-bit integer is a compiler extension; __extension__ keeps pedantic builds from warning
// about it.
__extension__ typedef unsigned __int128 Wide;

// Lemire's remainder by multiplication: exact for every 32-bit a and divisor d >= 1.
uint64_t Reciprocal(uint32_t d) {
    // This is 2^64 / d rounded up. For d = 1 the sum wraps to 0, which still works: FastRemainder
    // then yields 0, the right remainder. A d of 0 is answered separately to avoid dividing by
    // zero.
    return d == 0 ? 0 : ~uint64_t{0} / d + 1;
}

uint32_t FastRemainder(uint32_t a, uint64_t reciprocal, uint32_t d) {
    // The product wraps on purpose: the 64 bits kept are the fraction of a / d, and multiplying
    // them by d brings the remainder into the upper half. With a = 7 and d = 5 the fraction is
    // about 0.4, and 0.4 * 5 gives 2. The second product needs the 128-bit type, or its upper half
    // would be lost.
    const uint64_t low = reciprocal * a;
    return static_cast<uint32_t>((static_cast<Wide>(low) * d) >> 64);
}

// Position size() is accepted and appends, which is how the Add operations work. T is deduced from
// both the list and the value, so the two types must match exactly, as with 1.0f for the bets.
template <class T>
bool InsertAt(std::vector<T>& list, int i, T value, const char* what) {
    if (!GILD_ASSERT(i >= 0 && static_cast<size_t>(i) <= list.size(), what)) {
        return false;
    }
    list.insert(list.begin() + i, std::move(value));
    return true;
}

// Unlike insertion, position size() is refused here. Removing the last entry of an empty table
// asks for position -1, which the same check turns down.
template <class T>
bool RemoveAt(std::vector<T>& list, int i, const char* what) {
    if (!GILD_ASSERT(i >= 0 && static_cast<size_t>(i) < list.size(), what)) {
        return false;
    }
    list.erase(list.begin() + i);
    return true;
}

} // namespace

SlotEngine::SlotEngine() : randomLibrary(std::random_device{}()) {}

// Guards only the insert and remove operations; the tables are public, so direct writes do not
// pass through here.
bool SlotEngine::Editable() const {
    return !running_;
}

void SlotEngine::SymbolInsert(int i) {
    if (Editable()) {
        InsertAt(Symbols, i, Symbol("Noname", SymbolType::Normal, 0, "0,0,0,0,0"),
                 "symbol position outside the table");
    }
}

void SlotEngine::SymbolAdd() {
    SymbolInsert(static_cast<int>(Symbols.size()));
}

// The running check comes first, so a refusal during play returns false without reaching the
// logged position check.
bool SlotEngine::SymbolRemove(int i) {
    return Editable() && RemoveAt(Symbols, i, "symbol position outside the table");
}

bool SlotEngine::SymbolRemove() {
    return SymbolRemove(static_cast<int>(Symbols.size()) - 1);
}

void SlotEngine::LineInsert(int i) {
    if (Editable()) {
        InsertAt(Lines, i, Line(0, 0, 0, 0, 0, "000000"), "line position outside the table");
    }
}

void SlotEngine::LineAdd() {
    LineInsert(static_cast<int>(Lines.size()));
}

bool SlotEngine::LineRemove(int i) {
    return Editable() && RemoveAt(Lines, i, "line position outside the table");
}

bool SlotEngine::LineRemove() {
    return LineRemove(static_cast<int>(Lines.size()) - 1);
}

void SlotEngine::BetInsert(int i) {
    if (Editable()) {
        InsertAt(BetTable, i, 1.0f, "bet position outside the table");
    }
}

void SlotEngine::BetAdd() {
    BetInsert(static_cast<int>(BetTable.size()));
}

bool SlotEngine::BetRemove(int i) {
    return Editable() && RemoveAt(BetTable, i, "bet position outside the table");
}

bool SlotEngine::BetRemove() {
    return BetRemove(static_cast<int>(BetTable.size()) - 1);
}

// The reference points into the table, so inserting or removing symbols can invalidate it.
const Symbol& SlotEngine::GetSymbol(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= Symbols.size()) {
        throw std::out_of_range("symbol " + std::to_string(i) + " outside the table of " +
                                std::to_string(Symbols.size()));
    }
    return Symbols[static_cast<size_t>(i)];
}

const Line& SlotEngine::GetLine(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= Lines.size()) {
        throw std::out_of_range("line " + std::to_string(i) + " outside the table of " +
                                std::to_string(Lines.size()));
    }
    return Lines[static_cast<size_t>(i)];
}

int32_t SlotEngine::GetSymbolIdxByType(SymbolType type) const {
    for (size_t i = 0; i < Symbols.size(); ++i) {
        if (Symbols[i].type == type) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

const Symbol* SlotEngine::GetSymbolByType(SymbolType type) const {
    const int32_t i = GetSymbolIdxByType(type);
    return i < 0 ? nullptr : &Symbols[static_cast<size_t>(i)];
}

int32_t SlotEngine::GetResultSymbolCount(std::span<const int32_t> iDeck, SymbolType eSymbol) const {
    int32_t count = 0;
    for (const int32_t cell : iDeck) {
        count += GetSymbol(cell).type == eSymbol ? 1 : 0;
    }
    return count;
}

void SlotEngine::CreateChoice() {
    // A negative count builds no reels. The cap matters because the loop below uses the reel
    // number as an index into each symbol's per-reel weights.
    const int reels = ReelCount < 0 ? 0 : ReelCount;
    if (!GILD_ASSERT(reels <= kMaxReels, "more than 10 reels; the kit draws only the first 10")) {
        ReelCount = kMaxReels;
    }
    choice.assign(static_cast<size_t>(std::min(reels, kMaxReels)), VexaChoice{});
    reelDraw_.clear();
    for (size_t x = 0; x < choice.size(); ++x) {
        for (size_t i = 0; i < Symbols.size(); ++i) {
            choice[x].Add(static_cast<int32_t>(i), Symbols[i].frequency[x]);
        }
        // A total of 0 or less becomes 0, which DrawCells takes as a reel with nothing to draw.
        const auto total = static_cast<uint32_t>(std::max(choice[x].ValueTotal(), 0));
        // The engine source's Range(0, total): a draw is kept below the largest multiple of
        // total that fits in 32 bits, so every value is equally likely.
        const uint64_t limit = total == 0 ? 0 : (uint64_t{1} << 32) - (uint64_t{1} << 32) % total;
        reelDraw_.push_back({total, Reciprocal(total), limit});
    }
    if (!GILD_ASSERT(RowCount >= 1 && RowCount <= kMaxRows, "row count outside 1..7")) {
        RowCount = std::clamp(RowCount, 1, kMaxRows);
    }
    evaluator_.Compile(Symbols, Lines, static_cast<int>(choice.size()), RowCount);
    // The copy is taken after the counts have been corrected above. Taken earlier, it would hold
    // the uncorrected values and the next comparison would force a needless recompile.
    TablesInto(compiledTables_);
}

// Flattens what the draw and the evaluation depend on into one list that can be compared in one
// step. The counts lead, so moving entries between tables cannot produce an equal list. Bets and
// line colours are left out because nothing compiled depends on them.
void SlotEngine::TablesInto(std::vector<int32_t>& out) const {
    out.clear();
    out.push_back(ReelCount);
    out.push_back(RowCount);
    out.push_back(static_cast<int32_t>(Symbols.size()));
    out.push_back(static_cast<int32_t>(Lines.size()));
    for (const Symbol& s : Symbols) {
        out.push_back(static_cast<int32_t>(s.type));
        out.insert(out.end(), s.frequency.begin(), s.frequency.end());
        out.insert(out.end(), s.reward.begin(), s.reward.end());
    }
    for (const Line& l : Lines) {
        out.insert(out.end(), l.Slots.begin(), l.Slots.end());
    }
}

void SlotEngine::EnsureCompiled() {
    // The tables are public and may be edited in place at design time (a reward raised, a
    // symbol turned into a scatter, a line moved), so every entry is compared with what was
    // compiled, not only the counts: an answer from stale tables would be a wrong payout.
    TablesInto(tablesNow_);
    // On a new engine the compiled copy is empty while the fresh list has at least four counts, so
    // the first call compiles. The size test covers the public choice vector being resized from
    // outside, since DrawCells indexes both vectors with the same reel number.
    if (tablesNow_ != compiledTables_ || reelDraw_.size() != choice.size()) {
        CreateChoice();
    }
}

// Until SeedSources is called, the engine draws from the game's shared stream, so its results
// depend on what else uses that stream.
gild::RandomStream& SlotEngine::EngineStream() {
    return ownEngineStream_ ? engineStream_ : gild::Random::Stream();
}

// Fills reel by reel from the bottom row up; with 3 rows, reel 2 row 1 is cell 7. The order
// decides which random number reaches which cell, so changing it changes the grids of a given
// seed. An empty reel consumes no random numbers, and draw is never called with a total of 0.
template <class Draw>
void SlotEngine::DrawCells(std::span<int32_t> deck, Draw&& draw) {
    size_t cell = 0;
    const size_t rows = static_cast<size_t>(RowCount);
    for (size_t x = 0; x < choice.size(); ++x) {
        const VexaChoice& chooser = choice[x];
        const ReelDraw& reel = reelDraw_[x];
        for (size_t y = 0; y < rows; ++y, ++cell) {
            deck[cell] = reel.total == 0 ? -1 : chooser.Choice(static_cast<int32_t>(draw(reel)));
        }
    }
}

std::vector<int32_t> SlotEngine::GetDeck() {
    // Must precede the sizing, because recompiling can change both the reel count and the row
    // count.
    EnsureCompiled();
    std::vector<int32_t> deck(choice.size() * static_cast<size_t>(RowCount));
    GetDeck(deck);
    return deck;
}

void SlotEngine::GetDeck(std::span<int32_t> deck) {
    EnsureCompiled();
    DrawDeck(deck);
}

// Expects compiled tables and does not check them, which spares the simulation loop a table
// comparison on every spin.
void SlotEngine::DrawDeck(std::span<int32_t> deck) {
    if (deck.size() != choice.size() * static_cast<size_t>(RowCount)) {
        throw std::invalid_argument("deck of " + std::to_string(deck.size()) + " cells for a " +
                                    std::to_string(choice.size()) + "x" + std::to_string(RowCount) +
                                    " window");
    }
    switch (rngType) {
    case RNGType::EngineRandom: {
        gild::RandomStream& stream = EngineStream();
        // Range(0, total) as the stream draws it, with its bound and remainder worked out
        // once per reel instead of per cell.
        DrawCells(deck, [&](const ReelDraw& r) {
            uint32_t draw = stream.Next();
            // With a total of 10, 2^32 leaves 6 over, so the limit is 4294967290 and the six
            // highest draws are repeated. For a power of two the limit is 2^32 itself, which no
            // 32-bit draw reaches.
            while (draw >= r.limit) {
                draw = stream.Next();
            }
            return FastRemainder(draw, r.modulo, r.total);
        });
        return;
    }
    case RNGType::LibraryRandom:
        DrawCells(deck, [&](const ReelDraw& r) {
            // Both bounds are inclusive. Subtracting 1 cannot wrap, because DrawCells skips reels
            // with a total of 0.
            std::uniform_int_distribution<uint32_t> range(0, r.total - 1);
            return range(randomLibrary);
        });
        return;
    case RNGType::MersenneTwister:
        // RandomRange(0, total - 1): |signed draw| mod total, by multiplication.
        DrawCells(deck, [&](const ReelDraw& r) {
            const auto w = static_cast<int32_t>(randomMersenneTwister.genrand_int32());
            // Negating in unsigned arithmetic also handles the lowest int32 value, whose magnitude
            // 2147483648 does not fit in int32. A draw of -5 with a total of 3 gives magnitude 5
            // and result 2.
            const uint32_t magnitude =
                w < 0 ? 0u - static_cast<uint32_t>(w) : static_cast<uint32_t>(w);
            return FastRemainder(magnitude, r.modulo, r.total);
        });
        return;
    }
    for (int32_t& cell : deck) {
        cell = -1; // not one of the three sources
    }
}

GameResult& SlotEngine::CheckSpinWin(std::span<int32_t> iDeck, GameResult& result) {
    EnsureCompiled();
    evaluator_.Evaluate(iDeck, result);
    return result;
}

void SlotEngine::Simulation() {
    CreateChoice();
    if (BetTable.empty()) {
        throw std::out_of_range("the bet table is empty");
    }
    resultTest = GameResult{};
    resultTest.ResetGame();
    resultTest.Line = static_cast<int32_t>(Lines.size());
    resultTest.RealBet = BetTable[0];
    for (size_t i = 0; i < Symbols.size(); ++i) {
        resultTest.TestSymbols.emplace_back(static_cast<int32_t>(i));
    }
    for (size_t i = 0; i < Lines.size(); ++i) {
        resultTest.TestLines.emplace_back(static_cast<int32_t>(i));
    }
    RunSimulation(SimulationCount, nullptr, {});
}

void SlotEngine::Simulation(const SimulationSetup& setup, SimulationTally& tally) {
    CreateChoice();
    if (setup.betIndex < 0 || static_cast<size_t>(setup.betIndex) >= BetTable.size()) {
        throw std::out_of_range("bet index " + std::to_string(setup.betIndex) +
                                " outside the bet table of " + std::to_string(BetTable.size()));
    }
    // With an empty line table, 0 stays 0 and is refused by the check below.
    const int32_t lines = setup.lines == 0 ? static_cast<int32_t>(Lines.size()) : setup.lines;
    if (lines < 1 || static_cast<size_t>(lines) > Lines.size()) {
        throw std::out_of_range(std::to_string(lines) + " lines, the table has " +
                                std::to_string(Lines.size()));
    }
    resultTest = GameResult{};
    resultTest.ResetGame();
    resultTest.Line = lines;
    resultTest.RealBet = BetTable[static_cast<size_t>(setup.betIndex)];
    // Reset comes after both range checks, so a refused setup leaves the caller's tally untouched.
    // The last argument is the whole stake of a paid spin: a bet of 2 on 20 lines gives 40.
    tally.Reset(static_cast<int>(Symbols.size()), static_cast<int>(Lines.size()),
                static_cast<double>(resultTest.RealBet) * lines);
    RunSimulation(setup.spins, &tally, setup.progress);
}

void SlotEngine::RunSimulation(int64_t spins, SimulationTally* tally,
                               const std::function<void(int64_t)>& progress) {
    simDeck_.assign(choice.size() * static_cast<size_t>(RowCount), 0);
    GameResult& r = resultTest;
    for (int64_t n = 0; n < spins; ++n) {
        r.Spin();
        // Read between Spin and Evaluate, so free spins awarded by this grid cannot affect whether
        // this spin counts as paid.
        const bool paid = r.FreeSpinCount == 0;
        DrawDeck(simDeck_);
        evaluator_.Evaluate(simDeck_, r);
        // First true at n = 65535, reporting 65536 spins; a shorter run reports nothing. The
        // current spin has been evaluated but is not in the tally yet.
        if (progress && (n & 0xffff) == 0xffff) {
            progress(n + 1);
        }
        if (tally == nullptr) {
            continue;
        }
        SimulationTally& t = *tally;
        if (paid) {
            // A game is a paid spin plus the free spins that follow it, so the next paid spin
            // closes the previous one. A paid win of 5 followed by free wins of 10 and 20 makes
            // one game of 35.
            t.CloseGame();
            t.gameOpen = true;
            t.paidSpins += 1;
            t.series += r.NewFreeSpinCount > 0 ? 1 : 0;
        } else {
            t.freeSpins += 1;
            t.freeSpinWin += r.SpinWin;
            t.retriggers += r.NewFreeSpinCount > 0 ? 1 : 0;
        }
        t.spins += 1;
        t.freeSpinsAwarded += r.NewFreeSpinCount;
        t.AddSpinWin(r.SpinWin);
        if (r.SpinWin > 0.0f) {
            // Sums are kept in double, since a float total would start dropping small wins over a
            // long run.
            const double win = r.SpinWin;
            t.winningSpins += 1;
            t.totalWin += win;
            t.openGameWin += win;
            t.largestSpinWin = std::max(t.largestSpinWin, win);
            for (const WinItem& w : r.Wins) {
                t.symbolHits[static_cast<size_t>(w.SymbolIdx)] += 1;
                t.symbolWin[static_cast<size_t>(w.SymbolIdx)] += w.WinGold;
                t.lineHits[static_cast<size_t>(w.Line)] += 1;
                t.lineWin[static_cast<size_t>(w.Line)] += w.WinGold;
            }
        }
    }
    // No paid spin follows the last game, so it is closed here, even if free spins were still
    // pending.
    if (tally != nullptr) {
        tally->CloseGame();
    }
}

// Equal seeds repeat the same grids for equal tables, as long as nothing else on this thread draws
// from the twister's shared state. The flag is required: without it EngineStream would keep
// returning the game's stream and the seeded one would go unused.
void SlotEngine::SeedSources(uint32_t seed) {
    ownEngineStream_ = true;
    engineStream_.Seed(seed);
    randomLibrary.seed(seed);
    const uint32_t key[2] = {seed, 0x6a09e667u};
    randomMersenneTwister.init_by_array(key);
}

} // namespace Vexa
