#pragma once
// The math of one kit slot machine: its configuration, the draw of a result grid from one
// weighted chooser per reel, the evaluation of a grid and the design-time simulation.
//
// The slot screen's SlotGame builds on this class for all of its math, and the design
// tool slotsim runs the same object, so the game and the tool evaluate with the same code.
// Nothing here draws, moves or waits; an engine is a plain value that a tool may copy into
// each of its threads.
//
// The result grid, the deck, holds ReelCount x RowCount symbol indices; the cell of reel x
// and row y (row 0 = bottom row) is at position x * RowCount + y.
//
// Lifecycle: fill the configuration (by hand, with the design-time operations or with
// LoadSlotConfig), then CreateChoice() once; while the game runs the configuration is
// only read. A table edited afterwards (an entry changed in place included) is compiled
// again by the next GetDeck or CheckSpinWin, so they never answer from stale tables.

#include "engine/Random.h"
#include "slotkit/GameResult.h"
#include "slotkit/Line.h"
#include "slotkit/MersenneTwister.h"
#include "slotkit/SimulationTally.h"
#include "slotkit/SlotEnums.h"
#include "slotkit/SlotEvaluator.h"
#include "slotkit/Symbol.h"
#include "slotkit/VexaChoice.h"

#include <cstdint>
#include <functional>
#include <random>
#include <span>
#include <vector>

namespace Vexa {

/// What a design-time simulation plays.
struct SimulationSetup {
    int64_t spins = 10;   ///< spins to evaluate, free spins included
    int32_t betIndex = 0; ///< entry of BetTable used as the bet per line
    int32_t lines = 0;    ///< active lines; 0 = every line
    /// Optional: called with the spins done so far, every 65536 spins.
    std::function<void(int64_t)> progress;
};

class SlotEngine {
public:
    /// An engine with the default configuration; the library source is seeded from the
    /// system's entropy, and the Mersenne Twister's shared state is restarted.
    SlotEngine();

    // ---- Design-time table operations. While the game runs (SetRunning(true)) they change
    // nothing and the remove operations return false. A position outside the table is
    // refused (logged): insertions do nothing and removals return false.

    /// Inserts at i the symbol "Noname", Normal, weight 0 on every reel, reward "0,0,0,0,0".
    void SymbolInsert(int i);
    void SymbolAdd();
    bool SymbolRemove(int i);
    bool SymbolRemove();
    /// Inserts at i a line on row 0 of every reel, colour "000000".
    void LineInsert(int i);
    void LineAdd();
    bool LineRemove(int i);
    bool LineRemove();
    /// Inserts at i the bet 1.0.
    void BetInsert(int i);
    void BetAdd();
    bool BetRemove(int i);
    bool BetRemove();

    void SetRunning(bool running) { running_ = running; }
    bool IsRunning() const { return running_; }

    // ---- Lookups.

    /// Symbol i; throws std::out_of_range outside the table.
    const Symbol& GetSymbol(int i) const;
    /// Line i; throws std::out_of_range outside the table.
    const Line& GetLine(int i) const;
    /// Index of the first symbol of that type; -1 when there is none.
    int32_t GetSymbolIdxByType(SymbolType type) const;
    /// The first symbol of that type; null when there is none.
    const Symbol* GetSymbolByType(SymbolType type) const;
    /// Cells of the deck, over all reels and rows, whose symbol has that type. Throws
    /// std::out_of_range for a cell that is no symbol index.
    int32_t GetResultSymbolCount(std::span<const int32_t> iDeck, SymbolType eSymbol) const;

    // ---- Result draw and evaluation.

    /// Builds one chooser per reel (reel x holds every symbol i whose frequency[x] is not
    /// 0, with that weight, in table order) and compiles the evaluation tables.
    void CreateChoice();
    /// A new result grid: every cell drawn on its own from its reel's chooser with the
    /// source rngType selects. A reel with no weighted symbol, or an unknown rngType,
    /// gives -1 cells (refused later by CheckSpinWin).
    std::vector<int32_t> GetDeck();
    /// The same draw into `deck` (ReelCount x RowCount cells), without allocating.
    void GetDeck(std::span<int32_t> deck);

    /// Evaluates the grid into `result` and returns it. Full-column wilds turn their reel
    /// into Wild cells in `iDeck` itself. Line i < result.Line pays result.RealBet times
    /// the reward of its run from reel 0 (leading wilds count), times 3 with a Wild3X
    /// anywhere on the line, else times 4 with two or more Wild2X, else times 2 with one;
    /// 3 .. ReelCount scatters anywhere award the first Scatter's reward[k-1] free spins.
    /// Throws std::invalid_argument for a grid of the wrong size, std::out_of_range for a
    /// cell that is no symbol index or an active line outside the table or the window, and
    /// std::logic_error for a WildFC when the table has no Wild; `result` is then left as
    /// it was, apart from cells already covered by wilds.
    GameResult& CheckSpinWin(std::span<int32_t> iDeck, GameResult& result);

    /// Design-time measurement: SimulationCount spins at BetTable[0] with every line, no
    /// stake charged, into resultTest with its per-symbol and per-line tallies.
    void Simulation();
    /// The same loop for the design tools: `setup.spins` spins at the given bet and lines
    /// into resultTest (without its float tallies) and into `tally`, which is reset first.
    /// Throws std::out_of_range for a bet index or a line count outside the tables.
    void Simulation(const SimulationSetup& setup, SimulationTally& tally);

    /// Tools, tests and the game's session start (`RandomSeeding::Session`): makes every
    /// random source of this engine independent of the game and seeds it from `seed` (the engine
    /// source becomes a stream of this engine's own; on this thread the Mersenne Twister's shared
    /// state is reseeded).
    void SeedSources(uint32_t seed);

    // ---- Configuration (names as the kit's scene data has them).

    std::vector<Symbol> Symbols; ///< symbol table; a symbol's position is its index
    std::vector<Line> Lines;     ///< pay lines; line i pays while i < the active lines
    int32_t LineMin = 0;         ///< smallest number of active lines
    std::vector<float> BetTable; ///< selectable bets per line
    int32_t ReelCount = 0;       ///< reels, left to right (3..10); the screen keeps its reels to it
    int32_t RowCount = 3;        ///< visible rows (3..7)
    int32_t SymbolSize = 160;    ///< symbol cell size, interface units
    int32_t MarginSize = 25;     ///< gap between cells, interface units
    float SymbolSizePlusMargin = 0.0f;       ///< one slot step; set when the machine starts
    float DampingHeight = 0.0f;              ///< reel overshoot depth; set when the machine starts
    RNGType rngType = RNGType::EngineRandom; ///< source of the result grid
    RandomSeeding seeding = RandomSeeding::Session; ///< how the game starts the sources
    std::mt19937 randomLibrary;                     ///< source for LibraryRandom
    MersenneTwister randomMersenneTwister;          ///< source for MersenneTwister
    float BoundSpeed = 30.0f;                       ///< reel spring-back rate, per second
    float Acceleration = 3000.0f;                   ///< reel acceleration, units per second squared
    float SpeedMax = 2000.0f;                       ///< reel top speed, units per second
    float MinimumRotateDistance = 640.0f;           ///< scroll after the stop command
    float MinimumRotateDistancePredict = 4000.0f;   ///< that distance on anticipation reels
    std::vector<VexaChoice> choice;                 ///< one weighted chooser per reel
    GameResult resultTest;                          ///< result record of a simulation
    int32_t SimulationCount = 10;                   ///< spins of Simulation()

private:
    struct ReelDraw {
        uint32_t total;  // chooser total; 0 = the reel has no weighted symbol
        uint64_t modulo; // precomputed reciprocal for the remainder by `total`
        uint64_t limit;  // engine source: draws at or above this are drawn again
    };

    bool Editable() const;
    void EnsureCompiled();
    void TablesInto(std::vector<int32_t>& out) const;
    void DrawDeck(std::span<int32_t> deck);
    gild::RandomStream& EngineStream();
    template <class Draw>
    void DrawCells(std::span<int32_t> deck, Draw&& draw);
    void RunSimulation(int64_t spins, SimulationTally* tally,
                       const std::function<void(int64_t)>& progress);

    bool running_ = false;
    bool ownEngineStream_ = false;
    gild::RandomStream engineStream_;
    std::vector<ReelDraw> reelDraw_;
    SlotEvaluator evaluator_;
    std::vector<int32_t> simDeck_;
    std::vector<int32_t> compiledTables_; // the tables as they were compiled
    std::vector<int32_t> tablesNow_;      // scratch: the tables as they are
};

} // namespace Vexa
