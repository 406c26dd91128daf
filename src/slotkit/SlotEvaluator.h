#pragma once
// The win evaluation of a kit machine, compiled from its symbol and line tables.
//
// SlotEngine::CheckSpinWin is the only caller: the game and the design tools evaluate
// through it, so there is one evaluation of a result grid in the whole game. The tables
// are compiled once (SlotEngine::CreateChoice) and read on every spin:
//   - each symbol gets a 64-bit mask, its own bit for an ordinary symbol and every bit for
//     a wild; ANDing the masks of a line's cells from reel 0 leaves a non-zero value
//     exactly as long as the cells are wilds or one and the same symbol, so the length of
//     the run and its paying symbol fall out without a branch per cell;
//   - each line becomes its deck positions, each symbol its line pay as a float (0 for
//     the types that never pay on lines).
// Tables with more than 64 symbols are evaluated by the plain scan of the same rules.

#include "slotkit/GameResult.h"
#include "slotkit/Line.h"
#include "slotkit/Symbol.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Vexa {

class SlotEvaluator {
public:
    /// Compiles the tables of a machine of `reels` x `rows`.
    void Compile(const std::vector<Symbol>& symbols, const std::vector<Line>& lines, int reels,
                 int rows);
    /// True when the compiled tables have the shape of this configuration.
    bool Fits(const std::vector<Symbol>& symbols, const std::vector<Line>& lines, int reels,
              int rows) const;
    /// Test support: evaluate by the plain scan even for small tables.
    void ForcePlainScan(bool on) {
        useMasks_ = !on && symbolCount_ <= 64;
        useLineSets_ = useLineSets_ && useMasks_;
    }
    /// Test support: read lines one by one (masks) instead of as sets of lines.
    void ForceLineByLine(bool on) {
        useLineSets_ = !on && useMasks_ && lineCount_ <= 64 && reels_ * rows_ <= 64;
    }

    /// Evaluates `deck` into `result` (see SlotEngine::CheckSpinWin). Throws
    /// std::invalid_argument for a deck of the wrong size, std::out_of_range for a cell
    /// that is no symbol index or an active line outside the table or the window, and
    /// std::logic_error for a WildFC when the table has no Wild.
    void Evaluate(std::span<int32_t> deck, GameResult& result) const;

private:
    /// Throws for a bad deck; true when a full-column wild is in it.
    bool CheckDeck(std::span<const int32_t> deck) const;
    void CoverWildColumns(std::span<int32_t> deck) const;
    size_t FindPayingLinesBySets(std::span<const int32_t> deck, int lineCount,
                                 uint64_t* paying) const;
    template <int Reels>
    size_t FindPayingLines(const uint64_t* cellMask, const uint8_t* cellMultiplier, int lineCount,
                           uint64_t* paying) const;
    void EvaluateLinesMasked(std::span<const int32_t> deck, GameResult& result) const;
    void EvaluateLinesPlain(std::span<const int32_t> deck, GameResult& result) const;
    void PayLine(int line, int anchor, int matches, int multiplierCode, GameResult& result) const;
    void AwardScatters(std::span<const int32_t> deck, GameResult& result) const;

    int reels_ = 0;
    int rows_ = 0;
    int symbolCount_ = 0;
    int lineCount_ = 0;
    int firstBadLine_ = 0; // lines from here on cross a row outside the window
    bool useMasks_ = true;
    bool useLineSets_ = true;            // up to 64 lines: all lines of a symbol at once
    int32_t wildIdx_ = -1;               // first Wild: what a full-column wild turns its reel into
    int32_t scatterIdx_ = -1;            // first Scatter: its rewards are the free-spin awards
    std::vector<uint64_t> mask_;         // per symbol
    std::vector<uint8_t> multiplier_;    // per symbol: 1 for Wild2X, 16 for Wild3X
    std::vector<uint8_t> wild_;          // per symbol: IsWild
    std::vector<uint8_t> scatter_;       // per symbol
    std::vector<uint8_t> wildColumn_;    // per symbol: WildFC
    std::vector<float> pay_;             // symbol * 10 + matches - 1
    std::vector<int32_t> lineCells_;     // line * reels + reel: deck position
    std::vector<int32_t> scatterReward_; // k scatters -> free spins
    std::vector<float> multiply_;        // multiplier code -> line factor
    std::vector<uint64_t> linesThrough_; // reel * 2^rows + row pattern -> set of lines
    std::vector<int32_t> payingSymbols_; // Normal symbols with any reward
    std::vector<uint32_t> payingRuns_;   // per symbol: bit k-1 set when a run of k pays
    std::vector<uint64_t> wildBits_;     // per symbol: every bit for a wild, else 0
    mutable std::vector<uint64_t> cellsOf_; // scratch: symbol -> deck cells showing it
    mutable std::vector<uint64_t> paying_;  // scratch: the paying lines of one evaluation
};

} // namespace Vexa
