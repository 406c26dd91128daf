/*
 * Turns a machine's symbol and line tables into flat lookup arrays and uses them to pay out one
 * result grid at a time. Compile must run before Evaluate, which checks the grid, spreads
 * full-column wilds, pays the lines and finally counts scatters. Lines are read in one of three
 * ways: as sets of lines, line by line with symbol masks, or by a plain scan. All of them hand
 * their wins to PayLine, so the amounts are worked out in one place. The const methods write to
 * shared scratch arrays, so two threads must not evaluate through the same object at once.
 */
#include "slotkit/SlotEvaluator.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <string>

namespace Vexa {

namespace {

// A free-spin count plus an award, held at kMaxFreeSpinTotal: a machine whose every free
// spin retriggers would otherwise overflow the series' count.
int32_t AddFreeSpins(int32_t count, int32_t award) {
    // The sum is formed in 64 bits, because two int32_t values could overflow before std::min gets
    // to cap them.
    return static_cast<int32_t>(
        std::min<int64_t>(int64_t{count} + award, int64_t{kMaxFreeSpinTotal}));
}

// With several symbols of the type the lowest index wins; -1 means the table has none, and callers
// test for it.
int FirstOfType(const std::vector<Symbol>& symbols, SymbolType type) {
    for (size_t i = 0; i < symbols.size(); ++i) {
        if (symbols[i].type == type) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Multiplier wilds over the whole line: any Wild3X triples; otherwise two or more Wild2X
// make four times, one Wild2X twice. Each Wild2X adds 1 to the code, each Wild3X 16.
float LineFactor(int code) {
    // At most ten reels can add 1 each, so Wild2X alone never reaches 16. One Wild3X with two
    // Wild2X gives 18 and still pays three times, not twelve.
    if (code >= 16) {
        return 3.0f;
    }
    if (code >= 2) {
        return 4.0f;
    }
    return code == 1 ? 2.0f : 1.0f;
}

} // namespace

void SlotEvaluator::Compile(const std::vector<Symbol>& symbols, const std::vector<Line>& lines,
                            int reels, int rows) {
    reels_ = reels;
    rows_ = rows;
    symbolCount_ = static_cast<int>(symbols.size());
    lineCount_ = static_cast<int>(lines.size());
    // Each symbol needs a bit of its own in a 64-bit mask, so a larger table falls back to the
    // plain scan.
    useMasks_ = symbolCount_ <= 64;
    wildIdx_ = FirstOfType(symbols, SymbolType::Wild);
    scatterIdx_ = FirstOfType(symbols, SymbolType::Scatter);

    const size_t n = symbols.size();
    mask_.assign(n, 0);
    multiplier_.assign(n, 0);
    wild_.assign(n, 0);
    scatter_.assign(n, 0);
    wildColumn_.assign(n, 0);
    pay_.assign((n + 1) * 10, 0.0f); // the extra row: a line of wilds only

    for (size_t i = 0; i < n; ++i) {
        const Symbol& s = symbols[i];
        wild_[i] = s.IsWild() ? 1 : 0;
        // Shifting by 64 or more is undefined, hence the guard. The zero masks it leaves are not
        // read, since useMasks_ is false for such a table.
        mask_[i] = s.IsWild() ? ~uint64_t{0} : (i < 64 ? uint64_t{1} << i : 0);
        multiplier_[i] = s.type == SymbolType::Wild2X ? 1 : (s.type == SymbolType::Wild3X ? 16 : 0);
        scatter_[i] = s.type == SymbolType::Scatter ? 1 : 0;
        wildColumn_[i] = s.type == SymbolType::WildFC ? 1 : 0;
        // Other types keep a row of zeros, so a line whose first non-wild symbol is a Scatter or
        // Bonus finds a reward of 0 and is dropped.
        if (s.type == SymbolType::Normal) {
            for (size_t k = 0; k < 10; ++k) {
                pay_[i * 10 + k] = static_cast<float>(s.reward[k]);
            }
        }
    }

    // Indexed directly by the scatter count, while the symbol's reward table starts at a count of
    // one: three scatters read reward[2]. Counts below three stay at 0.
    scatterReward_.assign(11, 0);
    if (scatterIdx_ >= 0) {
        for (int k = 3; k <= reels && k <= 10; ++k) {
            scatterReward_[static_cast<size_t>(k)] =
                symbols[static_cast<size_t>(scatterIdx_)].reward[static_cast<size_t>(k - 1)];
        }
    }

    // Large enough for every code a line can produce; the highest is ten Wild3X, 160, which also
    // fits the 8 bits the packed wins give it.
    multiply_.resize(16 * kMaxReels + kMaxReels + 1);
    for (size_t code = 0; code < multiply_.size(); ++code) {
        multiply_[code] = LineFactor(static_cast<int>(code));
    }

    // One entry per line is enough for both mask-based finders, since a line pays at most once.
    paying_.assign(lines.size(), 0);
    // Line sets: for reel x and a pattern of its rows, the lines that cross one of them.
    useLineSets_ = lines.size() <= 64 && useMasks_ && reels * rows <= 64;
    cellsOf_.assign(n, 0);
    const size_t patterns = size_t{1} << rows;
    linesThrough_.assign(static_cast<size_t>(reels) * patterns, 0);
    // A set holds one bit per line, so lines from the 65th on are left out; useLineSets_ is false
    // for such a table.
    for (size_t l = 0; l < lines.size() && l < 64; ++l) {
        for (int x = 0; x < reels; ++x) {
            const int32_t row = lines[l].Slots[static_cast<size_t>(x)];
            for (size_t pattern = 0; pattern < patterns; ++pattern) {
                // The range test comes first because shifting by a negative row is undefined.
                // Pattern 0b101 collects the lines that cross row 0 or row 2 on this reel.
                if (row >= 0 && row < rows && (pattern >> row & 1u) != 0) {
                    linesThrough_[static_cast<size_t>(x) * patterns + pattern] |= uint64_t{1} << l;
                }
            }
        }
    }
    payingSymbols_.clear();
    payingRuns_.assign(n, 0);
    wildBits_.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        wildBits_[i] = wild_[i] ? ~uint64_t{0} : 0;
        // Runs longer than the reel count cannot occur and get no bit. Rewards for three, four and
        // five on a five-reel machine give bits 2, 3 and 4, that is 28.
        for (size_t k = 0; k < 10 && k < static_cast<size_t>(reels); ++k) {
            payingRuns_[i] |= pay_[i * 10 + k] != 0.0f ? 1u << k : 0u;
        }
        if (payingRuns_[i] != 0) {
            payingSymbols_.push_back(static_cast<int32_t>(i));
        }
    }
    // Starts at lineCount_, meaning no bad line, and drops to the lowest line with a row outside
    // the window.
    firstBadLine_ = lineCount_;
    lineCells_.assign(lines.size() * static_cast<size_t>(reels), 0);
    for (size_t l = 0; l < lines.size(); ++l) {
        for (int x = 0; x < reels; ++x) {
            const int32_t row = lines[l].Slots[static_cast<size_t>(x)];
            if (row < 0 || row >= rows) {
                firstBadLine_ = std::min(firstBadLine_, static_cast<int>(l));
            }
            // The deck is stored reel by reel: with three rows, reel 2 row 1 is cell 7. Bad rows
            // are stored as well; Evaluate refuses any line count that would reach them.
            lineCells_[l * static_cast<size_t>(reels) + static_cast<size_t>(x)] = x * rows + row;
        }
    }
}

// Compares only the counts. Changing a reward or a line's rows without changing a table's length
// still fits, so such an edit needs a new Compile.
bool SlotEvaluator::Fits(const std::vector<Symbol>& symbols, const std::vector<Line>& lines,
                         int reels, int rows) const {
    return reels == reels_ && rows == rows_ && static_cast<int>(symbols.size()) == symbolCount_ &&
           static_cast<int>(lines.size()) == lineCount_;
}

// Must run before anything else reads the deck, because the later steps index the per-symbol
// tables with its cells unchecked.
bool SlotEvaluator::CheckDeck(std::span<const int32_t> deck) const {
    if (deck.size() != static_cast<size_t>(reels_) * static_cast<size_t>(rows_)) {
        throw std::invalid_argument("deck has " + std::to_string(deck.size()) + " cells, the " +
                                    std::to_string(reels_) + "x" + std::to_string(rows_) +
                                    " window needs " + std::to_string(reels_ * rows_));
    }
    uint8_t wildColumn = 0;
    for (size_t cell = 0; cell < deck.size(); ++cell) {
        // As an unsigned number a negative cell becomes very large, so one comparison rejects both
        // ends of the range.
        if (static_cast<uint32_t>(deck[cell]) >= static_cast<uint32_t>(symbolCount_)) {
            throw std::out_of_range("deck cell " + std::to_string(cell) + " (reel " +
                                    std::to_string(cell / static_cast<size_t>(rows_)) + ") holds " +
                                    std::to_string(deck[cell]) +
                                    ", which is no symbol of the table of " +
                                    std::to_string(symbolCount_));
        }
        wildColumn |= wildColumn_[static_cast<size_t>(deck[cell])];
    }
    return wildColumn != 0;
}

// Rewrites the caller's deck. Every cell of a covered reel becomes the plain Wild, so a Scatter or
// a multiplier wild on that reel no longer counts.
void SlotEvaluator::CoverWildColumns(std::span<int32_t> deck) const {
    for (int x = 0; x < reels_; ++x) {
        const auto column =
            deck.subspan(static_cast<size_t>(x * rows_), static_cast<size_t>(rows_));
        bool covered = false;
        for (const int32_t cell : column) {
            covered = covered || wildColumn_[static_cast<size_t>(cell)] != 0;
        }
        if (!covered) {
            continue;
        }
        // wildIdx_ is the same for all reels, so the throw comes at the first covered reel, before
        // any cell has been changed.
        if (wildIdx_ < 0) {
            throw std::logic_error("a full-column wild landed on reel " + std::to_string(x) +
                                   " but the symbol table has no Wild to cover it with");
        }
        for (int32_t& cell : column) {
            cell = wildIdx_;
        }
    }
}

// Expects matches of at least 1 and a code within multiply_. A bet of 0.5, a reward of 20 and two
// Wild2X (code 2) give 0.5 x 20 x 4 = 40.
void SlotEvaluator::PayLine(int line, int anchor, int matches, int multiplierCode,
                            GameResult& result) const {
    const float reward = pay_[static_cast<size_t>(anchor) * 10 + static_cast<size_t>(matches - 1)];
    float win = result.RealBet * reward;
    const float factor = multiply_[static_cast<size_t>(multiplierCode)];
    if (factor != 1.0f) {
        win = win * factor;
    }
    result.Wins.emplace_back(line, anchor, matches, win);
    result.SpinWin += win;
    // The tallies are kept only when both lists have been set up; they must then cover every
    // symbol and line index, or at() throws.
    if (!result.TestSymbols.empty() && !result.TestLines.empty()) {
        TestItem& bySymbol = result.TestSymbols.at(static_cast<size_t>(anchor));
        TestItem& byLine = result.TestLines.at(static_cast<size_t>(line));
        bySymbol.Hit += 1;
        bySymbol.WinGold += win;
        byLine.Hit += 1;
        byLine.WinGold += win;
    }
}

// Reads the lines one after another and packs each paying one into a 64-bit word. With A as symbol
// 3, the cells A, wild, A, B, A give runs 8, 8, 8, 0, 0: matches is 3, last stays 8, and the
// anchor is its lowest set bit, 3.
template <int Reels>
size_t SlotEvaluator::FindPayingLines(const uint64_t* cellMask, const uint8_t* cellMultiplier,
                                      int lineCount, uint64_t* paying) const {
    const size_t noAnchor = static_cast<size_t>(symbolCount_); // its pay row is all zeros
    const int32_t* cells = lineCells_.data();
    size_t payingCount = 0;
    for (int line = 0; line < lineCount; ++line, cells += Reels) {
        uint64_t run = ~uint64_t{0};
        uint64_t last = run;
        uint32_t matches = 0;
        uint32_t code = 0;
        for (int x = 0; x < Reels; ++x) {
            const int32_t c = cells[x];
            run &= cellMask[c];
            // All ones while the run lives and zero once it has ended, so the next line either
            // takes over the new run or leaves last alone.
            const uint64_t alive = uint64_t{0} - static_cast<uint64_t>(run != 0);
            last ^= (last ^ run) & alive; // keeps the last non-empty run, without a branch
            matches += static_cast<uint32_t>(run != 0);
            // Added for every cell, also past the end of the run, because multiplier wilds count
            // over the whole line.
            code += cellMultiplier[c];
        }
        // `last` is every bit while only wilds were seen (no anchor), else the anchor's bit.
        const size_t anchor =
            last == ~uint64_t{0} ? noAnchor : static_cast<size_t>(std::countr_zero(last));
        // matches is at least 1 here: in a table of up to 64 symbols no mask is zero, so the first
        // cell always counts.
        const float reward = pay_[anchor * 10 + matches - 1];
        // Wins are rare: note the paying lines here and pay them after the loop, so the
        // loop itself has no branch that depends on the symbols.
        paying[payingCount] =
            static_cast<uint64_t>(line) << 32 | anchor << 16 | matches << 8 | code;
        // The entry above is written for every line but kept only if it pays; otherwise the next
        // line overwrites it. payingCount never passes the line number, so the array cannot
        // overrun.
        payingCount += reward != 0.0f ? 1 : 0;
    }
    return payingCount;
}

// Works on whole sets of lines, one bit per line. For each candidate symbol it finds the lines
// anchored on it and the lines still running after each reel, then picks out the run lengths that
// pay.
size_t SlotEvaluator::FindPayingLinesBySets(std::span<const int32_t> deck, int lineCount,
                                            uint64_t* paying) const {
    const size_t reels = static_cast<size_t>(reels_);
    const size_t rows = static_cast<size_t>(rows_);
    const size_t patterns = size_t{1} << rows;
    const uint64_t rowMask = patterns - 1;
    // cellsOf[s]: the deck cells showing symbol s, one bit per cell; wilds all in `wilds`.
    uint64_t* cellsOf = cellsOf_.data();
    // Only paying symbols are cleared. The entries of the others gather old bits from earlier
    // spins, but the search below never reads them.
    for (const int32_t s : payingSymbols_) {
        cellsOf[static_cast<size_t>(s)] = 0;
    }
    uint64_t wilds = 0;
    for (size_t c = 0; c < deck.size(); ++c) {
        const auto symbol = static_cast<size_t>(deck[c]);
        const uint64_t bit = uint64_t{1} << c;
        cellsOf[symbol] |= bit;
        wilds |= bit & wildBits_[symbol];
    }
    // Shifting by 64 is undefined, so a full set is written out directly. Twenty lines give the
    // lowest 20 bits.
    const uint64_t active = lineCount >= 64 ? ~uint64_t{0} : (uint64_t{1} << lineCount) - 1;
    // leading[p]: the lines whose cells on reels 0 .. p-1 are all wilds.
    uint64_t leading[kMaxReels + 1];
    leading[0] = active;
    for (size_t x = 0; x < reels; ++x) {
        leading[x + 1] = leading[x] & linesThrough_[x * patterns + (wilds >> (x * rows) & rowMask)];
    }
    // Without a wild on reel 0 every line's paying symbol stands on reel 0: the symbols to
    // look at are the paying ones shown there. With one, any paying symbol may anchor.
    const bool wildOnFirstReel = (wilds & rowMask) != 0;
    int32_t firstReel[kMaxRows];
    size_t candidates = 0;
    if (!wildOnFirstReel) {
        for (size_t y = 0; y < rows; ++y) {
            const int32_t s = deck[y];
            // A symbol stacked on reel 0 must be listed once; listed twice, its lines would be
            // paid twice.
            if (payingRuns_[static_cast<size_t>(s)] != 0 &&
                std::find(firstReel, firstReel + candidates, s) == firstReel + candidates) {
                firstReel[candidates++] = s;
            }
        }
    }
    const std::span<const int32_t> symbols = wildOnFirstReel
                                                 ? std::span<const int32_t>(payingSymbols_)
                                                 : std::span<const int32_t>(firstReel, candidates);

    size_t payingCount = 0;
    for (const int32_t s : symbols) {
        const uint64_t own = cellsOf[static_cast<size_t>(s)];
        const uint64_t ownOrWild = own | wilds;
        uint64_t anchored = 0; // lines whose first non-wild cell is s
        uint64_t run[kMaxReels + 2];
        run[0] = active;
        size_t x = 0;
        while (x < reels) {
            const uint64_t* through = &linesThrough_[x * patterns];
            // leading[x] without leading[x + 1] is the set of lines whose first non-wild cell lies
            // on reel x; those that show s there are anchored on it.
            anchored |= (leading[x] & ~leading[x + 1]) & through[own >> (x * rows) & rowMask];
            // run[k] holds the lines whose first k cells are all s or wild.
            run[x + 1] = run[x] & through[ownOrWild >> (x * rows) & rowMask];
            ++x;
            // A line anchored further on runs through s or wilds up to here: none is left.
            if (run[x] == 0) {
                break;
            }
        }
        if (anchored == 0) {
            continue;
        }
        // The payout loop reads up to run[reels + 1], so the entries not reached above must be
        // zero rather than uninitialised.
        for (; x <= reels; ++x) {
            run[x + 1] = 0;
        }
        for (uint32_t paid = payingRuns_[static_cast<size_t>(s)]; paid != 0; paid &= paid - 1) {
            const auto k = static_cast<size_t>(std::countr_zero(paid)) + 1;
            uint64_t lines = run[k] & ~run[k + 1] & anchored;
            while (lines != 0) {
                const auto line = static_cast<uint64_t>(std::countr_zero(lines));
                lines &= lines - 1;
                uint32_t code = 0;
                const int32_t* cells = &lineCells_[line * reels];
                for (size_t c = 0; c < reels; ++c) {
                    code += multiplier_[static_cast<size_t>(deck[static_cast<size_t>(cells[c])])];
                }
                paying[payingCount++] = line << 32 | static_cast<uint64_t>(s) << 16 | k << 8 | code;
            }
        }
    }
    // Wins are listed and added up in line order, whatever symbol found them first (a
    // handful of entries: sorted by insertion).
    for (size_t i = 1; i < payingCount; ++i) {
        const uint64_t v = paying[i];
        size_t j = i;
        // The line number sits in the highest bits, so comparing the packed words compares lines.
        for (; j > 0 && paying[j - 1] > v; --j) {
            paying[j] = paying[j - 1];
        }
        paying[j] = v;
    }
    return payingCount;
}

void SlotEvaluator::EvaluateLinesMasked(std::span<const int32_t> deck, GameResult& result) const {
    uint64_t cellMask[kMaxReels * kMaxRows];
    uint8_t cellMultiplier[kMaxReels * kMaxRows];
    uint64_t* paying = paying_.data();
    size_t payingCount = 0;
    if (useLineSets_) {
        payingCount = FindPayingLinesBySets(deck, result.Line, paying);
    } else {
        // Resolves the symbols once per cell, since many lines cross the same cell.
        for (size_t c = 0; c < deck.size(); ++c) {
            cellMask[c] = mask_[static_cast<size_t>(deck[c])];
            cellMultiplier[c] = multiplier_[static_cast<size_t>(deck[c])];
        }
    }
    // One unrolled line reader per reel count.
    switch (useLineSets_ ? 0 : reels_) {
    // The set search has already filled the list, so no reader runs.
    case 0:
        break;
// The reel count is a template argument and must be a constant, hence one case per count from
// kMinReels to kMaxReels.
#define VEXA_READ_LINES(n)                                                                         \
    case n:                                                                                        \
        payingCount = FindPayingLines<n>(cellMask, cellMultiplier, result.Line, paying);           \
        break;
        VEXA_READ_LINES(3)
        VEXA_READ_LINES(4)
        VEXA_READ_LINES(5)
        VEXA_READ_LINES(6)
        VEXA_READ_LINES(7)
        VEXA_READ_LINES(8)
        VEXA_READ_LINES(9)
        VEXA_READ_LINES(10)
#undef VEXA_READ_LINES
    default:
        // The plain scan pays its wins itself, so it must return before the loop below.
        EvaluateLinesPlain(deck, result);
        return;
    }
    for (size_t k = 0; k < payingCount; ++k) {
        const uint64_t p = paying[k];
        PayLine(static_cast<int>(p >> 32), static_cast<int>((p >> 16) & 0xffff),
                static_cast<int>((p >> 8) & 0xff), static_cast<int>(p & 0xff), result);
    }
}

// Applies the same rules cell by cell, without masks, and has to stay in step with the two
// mask-based finders.
void SlotEvaluator::EvaluateLinesPlain(std::span<const int32_t> deck, GameResult& result) const {
    for (int line = 0; line < result.Line; ++line) {
        const int32_t* cells =
            lineCells_.data() + static_cast<size_t>(line) * static_cast<size_t>(reels_);
        int anchor = -1;
        // Also serves as the flag for a live run: it stays at reels_ until a foreign symbol ends
        // the run at reel x. A, wild, A, B, Wild2X ends at 3 with code 1, paying three A doubled.
        int matches = reels_;
        int code = 0;
        for (int x = 0; x < reels_; ++x) {
            const int32_t s = deck[static_cast<size_t>(cells[x])];
            code += multiplier_[static_cast<size_t>(s)];
            if (matches != reels_) {
                continue; // the run has ended; multiplier wilds still count
            }
            const bool wild = wild_[static_cast<size_t>(s)] != 0;
            if (anchor < 0) {
                anchor = wild ? -1 : s;
            } else if (s != anchor && !wild) {
                matches = x;
            }
        }
        // No anchor means a line of wilds only, which pays nothing.
        if (anchor < 0 ||
            pay_[static_cast<size_t>(anchor) * 10 + static_cast<size_t>(matches - 1)] == 0.0f) {
            continue;
        }
        PayLine(line, anchor, matches, code, result);
    }
}

void SlotEvaluator::AwardScatters(std::span<const int32_t> deck, GameResult& result) const {
    int count = 0;
    for (const int32_t cell : deck) {
        count += scatter_[static_cast<size_t>(cell)];
    }
    // The upper bound keeps the index inside scatterReward_: reels can show several scatters each,
    // so the count may exceed reels_, and then nothing is awarded.
    if (count >= 3 && count <= reels_) {
        result.NewFreeSpinCount = scatterReward_[static_cast<size_t>(count)];
        result.FreeSpinAccumCount =
            AddFreeSpins(result.FreeSpinAccumCount, result.NewFreeSpinCount);
    }
}

void SlotEvaluator::Evaluate(std::span<int32_t> deck, GameResult& result) const {
    const bool wildColumn = CheckDeck(deck);
    if (result.Line < 0) {
        // Refused on every path alike: the line sets would shift by a negative amount.
        throw std::out_of_range(std::to_string(result.Line) + " active lines");
    }
    if (result.Line > lineCount_) {
        throw std::out_of_range(std::to_string(result.Line) + " active lines, the table has " +
                                std::to_string(lineCount_));
    }
    // Active lines are 0 to Line - 1, so a count equal to firstBadLine_ still stops short of the
    // bad line.
    if (result.Line > firstBadLine_) {
        throw std::out_of_range("line " + std::to_string(firstBadLine_) +
                                " crosses a row outside the " + std::to_string(rows_) +
                                "-row window");
    }
    if (wildColumn) {
        CoverWildColumns(deck);
    }
    // Comes after the checks, so a refused grid leaves the result as it was.
    result.ResetSpin();
    if (useMasks_) {
        EvaluateLinesMasked(deck, result);
    } else {
        EvaluateLinesPlain(deck, result);
    }

    result.GameWin += result.SpinWin;
    // Tested before this spin's scatters are added, so the win of the spin that starts a series is
    // not booked as a free-spin win.
    if (result.FreeSpinTotalCount != 0 && result.FreeSpinCount <= result.FreeSpinTotalCount) {
        result.FreeSpinTotalWins += result.SpinWin;
        result.FreeSpinAccumWins += result.SpinWin;
    }
    AwardScatters(deck, result);
    result.FreeSpinTotalCount = AddFreeSpins(result.FreeSpinTotalCount, result.NewFreeSpinCount);
    // The starting spin moves the count from 0 to 1. An award of 10 is used up when the count
    // reaches 11, past the total. The limit keeps the counter from overflowing.
    if (result.FreeSpinTotalCount > 0 && result.FreeSpinCount <= kMaxFreeSpinTotal) {
        result.FreeSpinCount += 1;
    }
}

} // namespace Vexa
