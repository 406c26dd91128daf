/*
 * Checks how spins are paid and how decks are drawn, on one small machine built fresh by
 * TestMachine. A deck is a flat array of 15 symbol indices stored reel by reel, so a cell is reel
 * * 3 + row. The payout tests fill a deck by hand, set the number of lines and the bet in a
 * GameResult, evaluate, and read wins and free spins back from that result. Evaluation may write
 * to the deck, so tests that compare several readings give each its own copy. The drawing tests
 * replay the same random sequence beside GetDeck and compare cell by cell, which makes the order
 * of seeding and drawing matter.
 */
#include <slotkit/SlotEngine.h>
#include <slotkit/SlotEvaluator.h>

#include <functional>
#include <gtest/gtest.h>
#include <random>

namespace {

using Vexa::SymbolType;

// These are indices into the Symbols list of TestMachine, in the same order, so A is 0 and X is 9.
// Adding or moving a symbol there means changing this list too. The type is int32_t so that the
// values go straight into a deck.
enum : int32_t { A, B, C, W, W2, W3, S, FC, O, X };

// Five reels, three rows. Line 0 crosses row 1, line 1 row 0, line 2 zigzags.
Vexa::SlotEngine TestMachine() {
    Vexa::SlotEngine m;
    m.ReelCount = 5;
    m.RowCount = 3;
    // Each symbol has weight 1, so every reel totals 10. Entry k - 1 of a reward string belongs to
    // k matches: three "a" pay 10, five pay 50. For the scatter the same entries are free spins,
    // so three award 8. C pays nothing, which makes it a neutral filler for the cells a test does
    // not care about.
    m.Symbols = {
        Vexa::Symbol("a", SymbolType::Normal, 1, "0,0,10,20,50"),
        Vexa::Symbol("b", SymbolType::Normal, 1, "0,0,1,2,3"),
        Vexa::Symbol("c", SymbolType::Normal, 1, "0"),
        Vexa::Symbol("w", SymbolType::Wild, 1, "0"),
        Vexa::Symbol("w2", SymbolType::Wild2X, 1, "0"),
        Vexa::Symbol("w3", SymbolType::Wild3X, 1, "0"),
        Vexa::Symbol("s", SymbolType::Scatter, 1, "0,0,8,12,20"),
        Vexa::Symbol("fc", SymbolType::WildFC, 1, "0"),
        Vexa::Symbol("o", SymbolType::Normal, 1, "7"),
        Vexa::Symbol("x", SymbolType::Bonus, 1, "0"),
    };
    m.Lines = {Vexa::Line(1, 1, 1, 1, 1, "FF0000"), Vexa::Line(0, 0, 0, 0, 0, "00FF00"),
               Vexa::Line(0, 2, 0, 2, 0, "0000FF")};
    m.BetTable = {1.0f};
    // Builds the per-reel choice tables from the symbol weights; tests that change the weights
    // call it again before drawing.
    m.CreateChoice();
    return m;
}

// One row of the payout table: what lies on the deck and exactly what it must pay. An empty wins
// list asserts that no win is recorded at all, not merely that the total is zero.
struct Case {
    const char* name;
    std::array<int32_t, 5> line;                           // row 1 of reels 0..4
    std::vector<std::pair<int, int32_t>> elsewhere;        // (deck cell, symbol); rest is C
    std::vector<std::tuple<int32_t, int32_t, float>> wins; // (symbol, matches, win) on line 0
    int32_t freeSpins;
};

// Fills the deck with C, lays the line on the middle row (reel 2 goes to cell 2 * 3 + 1 = 7), then
// applies the extra cells. These come last, so an entry could also replace a cell of the line.
std::vector<int32_t> DeckOf(const Case& c) {
    std::vector<int32_t> deck(15, C);
    for (int x = 0; x < 5; ++x) {
        deck[static_cast<size_t>(x * 3 + 1)] = c.line[static_cast<size_t>(x)];
    }
    for (const auto& [cell, symbol] : c.elsewhere) {
        deck[static_cast<size_t>(cell)] = symbol;
    }
    return deck;
}

// Wins are reward times bet times multiplier, at bet 1. Two Wild2X give 50 * 4 = 200, but with a
// Wild3X also on the line the factor is 3, not 4 or 12: 50 * 3 = 150. The Wild3X counts even
// beyond the matching run, so three A pay 10 * 3 = 30. An FC in cell 6 turns cells 6 to 8 wild.
// That completes a run of four A in one case, and in the other removes the scatter in cell 7,
// leaving two, which award nothing.
const Case kCases[] = {
    {"three of a kind", {A, A, A, B, C}, {}, {{A, 3, 10.0f}}, 0},
    {"leading wilds count", {W, W, A, A, B}, {}, {{A, 4, 20.0f}}, 0},
    {"one Wild2X doubles", {A, W2, A, B, C}, {}, {{A, 3, 20.0f}}, 0},
    {"Wild3X after the run still triples", {A, A, A, B, W3}, {}, {{A, 3, 30.0f}}, 0},
    {"triple wins over quadruple", {A, W2, W2, A, W3}, {}, {{A, 5, 150.0f}}, 0},
    {"two Wild2X make four times", {W2, W2, A, A, A}, {}, {{A, 5, 200.0f}}, 0},
    {"five wilds pay nothing", {W, W, W, W, W}, {}, {}, 0},
    {"a run too short pays nothing", {W, A, B, A, A}, {}, {}, 0},
    {"bonus symbols never pay on lines", {X, X, X, A, A}, {}, {}, 0},
    {"scatters on the line pay free spins only", {S, S, S, A, A}, {}, {}, 8},
    {"scatters anywhere", {A, A, A, C, C}, {{0, S}, {8, S}, {14, S}}, {{A, 3, 10.0f}}, 8},
    {"four scatters", {C, C, C, C, C}, {{0, S}, {3, S}, {8, S}, {14, S}}, {}, 12},
    {"six scatters on five reels award nothing", {S, S, S, S, S}, {{0, S}}, {}, 0},
    {"a full-column wild covers its reel", {A, A, C, A, C}, {{6, FC}}, {{A, 4, 20.0f}}, 0},
    {"a full-column wild turns its scatter into a wild", {S, A, S, A, S}, {{6, FC}}, {}, 0},
    {"a one-symbol reward", {O, C, C, C, C}, {}, {{O, 1, 7.0f}}, 0},
};

// Every case through the engine and through the two other ways the evaluator can read lines.
TEST(CheckSpinWin, PaysTheCasesOfTheRules) {
    Vexa::SlotEngine machine = TestMachine();
    for (const Case& c : kCases) {
        for (int mode = 0; mode < 3; ++mode) {
            SCOPED_TRACE(std::string(c.name) + ", mode " + std::to_string(mode));
            std::vector<int32_t> deck = DeckOf(c);
            Vexa::GameResult result;
            result.Line = 1;
            result.RealBet = 1.0f;
            if (mode == 0) {
                machine.CheckSpinWin(deck, result);
            } else {
                Vexa::SlotEvaluator evaluator;
                // Mode 1 forces line-by-line reading and mode 2 the plain scan. The evaluator is
                // given the engine's own tables, so a difference from mode 0 can only come from
                // the reading.
                evaluator.Compile(machine.Symbols, machine.Lines, 5, 3);
                evaluator.ForceLineByLine(mode == 1);
                evaluator.ForcePlainScan(mode == 2);
                evaluator.Evaluate(deck, result);
            }
            // A fatal assertion, because the loop below indexes result.Wins by the expected count.
            ASSERT_EQ(result.Wins.size(), c.wins.size());
            float total = 0.0f;
            for (size_t i = 0; i < c.wins.size(); ++i) {
                const auto& [symbol, matches, win] = c.wins[i];
                EXPECT_EQ(result.Wins[i].Line, 0);
                EXPECT_EQ(result.Wins[i].SymbolIdx, symbol);
                EXPECT_EQ(result.Wins[i].Matches, matches);
                EXPECT_EQ(result.Wins[i].WinGold, win);
                total += win;
            }
            EXPECT_EQ(result.SpinWin, total);
            EXPECT_EQ(result.NewFreeSpinCount, c.freeSpins);
            EXPECT_EQ(result.FreeSpinTotalCount, c.freeSpins);
            // An award puts the series at spin 1 straight away, with its length in
            // FreeSpinTotalCount; without an award both stay 0.
            EXPECT_EQ(result.FreeSpinCount, c.freeSpins > 0 ? 1 : 0);
        }
    }
}

TEST(CheckSpinWin, FullColumnWildStaysInTheDeck) {
    Vexa::SlotEngine machine = TestMachine();
    std::vector<int32_t> deck(15, C);
    deck[7] = FC; // row 1 of reel 2
    Vexa::GameResult result;
    result.Line = 3;
    machine.CheckSpinWin(deck, result);
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(deck[static_cast<size_t>(6 + y)], W);
    }
    // Cell 5 is the top row of reel 1, directly before the changed reel in the array, so this
    // catches a fill that starts one cell early.
    EXPECT_EQ(deck[5], C);
}

TEST(CheckSpinWin, RefusesWhatWouldReadOutsideTheTables) {
    Vexa::SlotEngine machine = TestMachine();
    Vexa::GameResult result;
    result.Line = 1;
    std::vector<int32_t> deck(15, C);
    deck[4] = -1;
    EXPECT_THROW(machine.CheckSpinWin(deck, result), std::out_of_range);
    // The machine has ten symbols, so 10 is the first index past the end.
    deck[4] = 10;
    EXPECT_THROW(machine.CheckSpinWin(deck, result), std::out_of_range);
    std::vector<int32_t> shortDeck(14, C);
    EXPECT_THROW(machine.CheckSpinWin(shortDeck, result), std::invalid_argument);
    std::vector<int32_t> good(15, C);
    // Only three lines exist, so four in play is one too many.
    result.Line = 4;
    EXPECT_THROW(machine.CheckSpinWin(good, result), std::out_of_range);

    // Wild2X and Wild3X are still in the table but do not stand in: a full-column wild needs a
    // symbol of plain type Wild to turn its reel into.
    machine.Symbols[W].type = SymbolType::Normal; // no Wild left for the WildFC
    machine.CreateChoice();
    good[3] = FC;
    result.Line = 1;
    EXPECT_THROW(machine.CheckSpinWin(good, result), std::logic_error);

    machine = TestMachine();
    // Row 3 on reel 1 would work out to cell 1 * 3 + 3 = 6, which is inside the deck but belongs
    // to reel 2. A bounds check on the deck alone would miss it, so the row itself has to be
    // checked.
    machine.Lines.push_back(Vexa::Line(0, 3, 0, 0, 0, "FFFFFF")); // row 3 of a 3-row window
    machine.CreateChoice();
    std::vector<int32_t> again(15, C);
    // The bad line is the fourth. It does no harm while three lines are in play and is refused
    // only once the count reaches it.
    result.Line = 3;
    EXPECT_NO_THROW(machine.CheckSpinWin(again, result));
    result.Line = 4;
    EXPECT_THROW(machine.CheckSpinWin(again, result), std::out_of_range);
}

// A table edited in place after it was compiled pays by the edited table, on the next
// evaluation, whatever was edited; no CreateChoice in between.
TEST(CheckSpinWin, EditedTablesAreNeverAnsweredFromTheOldOnes) {
    struct Edit {
        const char* name;
        std::function<void(Vexa::SlotEngine&)> edit;
        float win; // row 1 all A, the rest C, 3 lines at bet 1
        int32_t freeSpins;
    };
    const Edit edits[] = {
        {"untouched", [](Vexa::SlotEngine&) {}, 50.0f, 0},
        {"reward raised", [](Vexa::SlotEngine& m) { m.Symbols[A].reward[4] = 100; }, 100.0f, 0},
        {"symbol made a scatter",
         [](Vexa::SlotEngine& m) { m.Symbols[A].type = SymbolType::Scatter; }, 0.0f, 50},
        {"line moved onto the row", [](Vexa::SlotEngine& m) { m.Lines[1].Slots.fill(1); }, 100.0f,
         0},
        {"symbol removed and added again",
         [](Vexa::SlotEngine& m) {
             m.SymbolRemove(A);
             m.SymbolInsert(A);
             m.Symbols[A].reward = {0, 0, 1, 1, 1};
         },
         1.0f, 0},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.name);
        Vexa::SlotEngine machine = TestMachine();
        Case rowOfA{"", {A, A, A, A, A}, {}, {}, 0};
        std::vector<int32_t> deck = DeckOf(rowOfA);
        Vexa::GameResult result;
        result.Line = 3;
        result.RealBet = 1.0f;
        // This first spin matters: without it nothing would have been compiled from the old
        // tables, and the test could not catch a stale answer.
        machine.CheckSpinWin(deck, result); // compiled and used once
        e.edit(machine);
        std::vector<int32_t> again = DeckOf(rowOfA);
        result.ResetGame();
        result.Line = 3;
        machine.CheckSpinWin(again, result);
        EXPECT_EQ(result.SpinWin, e.win);
        EXPECT_EQ(result.NewFreeSpinCount, e.freeSpins);
    }
    // A scatter edit is seen by the free-spin award too.
    Vexa::SlotEngine machine = TestMachine();
    std::vector<int32_t> deck(15, A);
    Vexa::GameResult result;
    result.Line = 1;
    result.RealBet = 1.0f;
    machine.CheckSpinWin(deck, result);
    machine.Symbols[S].reward[2] = 25;
    // The scatters lie in cells 0, 3 and 6, the bottom row of the first three reels. Three of them
    // read reward[2], so the old table would award 8 instead of 25.
    std::vector<int32_t> scatters = {S, A, A, S, A, A, S, A, A, A, A, A, A, A, A};
    result.ResetGame();
    result.Line = 1;
    machine.CheckSpinWin(scatters, result);
    EXPECT_EQ(result.NewFreeSpinCount, 25);
}

// A negative line count is refused alike by every way of reading lines.
TEST(CheckSpinWin, RefusesANegativeLineCountOnEveryPath) {
    for (int mode = 0; mode < 3; ++mode) {
        SCOPED_TRACE(mode);
        Vexa::SlotEvaluator evaluator;
        Vexa::SlotEngine m = TestMachine();
        evaluator.Compile(m.Symbols, m.Lines, 5, 3);
        evaluator.ForcePlainScan(mode == 1);
        evaluator.ForceLineByLine(mode == 2);
        // A deck full of A would pay on any line, so a SpinWin of 0 after the throw shows that
        // nothing was paid before the refusal.
        std::vector<int32_t> deck(15, A);
        Vexa::GameResult result;
        result.RealBet = 1.0f;
        result.Line = -1;
        EXPECT_THROW(evaluator.Evaluate(deck, result), std::out_of_range);
        EXPECT_EQ(result.SpinWin, 0.0f);
    }
}

// The three ways of reading lines agree on random grids of the test machine, wins and
// free spins alike, over lines that cross all rows.
TEST(CheckSpinWin, ReadingsAgreeOnRandomGrids) {
    Vexa::SlotEngine machine = TestMachine();
    // Adds 20 lines to the original three. The remainders keep each row within 0 to 2; l = 4, for
    // example, crosses rows 1, 1, 2, 2, 1.
    for (int l = 0; l < 20; ++l) {
        machine.Lines.push_back(
            Vexa::Line(l % 3, (l / 3) % 3, (l + 1) % 3, (l / 2) % 3, (l * 7) % 3, "123456"));
    }
    std::vector<Vexa::SlotEvaluator> evaluators(3);
    for (int mode = 0; mode < 3; ++mode) {
        evaluators[static_cast<size_t>(mode)].Compile(machine.Symbols, machine.Lines, 5, 3);
        evaluators[static_cast<size_t>(mode)].ForceLineByLine(mode == 1);
        evaluators[static_cast<size_t>(mode)].ForcePlainScan(mode == 2);
    }
    // The fixed seed makes a failing grid number reproducible. Taking the remainder by 10 covers
    // every symbol index, so wilds, scatters and full-column wilds mix freely.
    std::mt19937 random(11);
    for (int n = 0; n < 20000; ++n) {
        std::vector<int32_t> deck(15);
        for (int32_t& cell : deck) {
            cell = static_cast<int32_t>(random() % 10);
        }
        std::vector<Vexa::GameResult> results(3);
        for (size_t mode = 0; mode < 3; ++mode) {
            // Each reading gets its own copy, because a full-column wild rewrites its reel and the
            // next reading would otherwise start from a changed grid.
            std::vector<int32_t> copy = deck;
            results[mode].Line = static_cast<int32_t>(machine.Lines.size());
            results[mode].RealBet = 2.5f;
            evaluators[mode].Evaluate(copy, results[mode]);
        }
        for (size_t mode = 1; mode < 3; ++mode) {
            ASSERT_EQ(results[mode].Wins.size(), results[0].Wins.size()) << "grid " << n;
            for (size_t i = 0; i < results[0].Wins.size(); ++i) {
                // Wins are compared position by position, so the readings must also report them in
                // the same order, and the amounts must be equal to the last bit.
                ASSERT_EQ(results[mode].Wins[i].Line, results[0].Wins[i].Line);
                ASSERT_EQ(results[mode].Wins[i].SymbolIdx, results[0].Wins[i].SymbolIdx);
                ASSERT_EQ(results[mode].Wins[i].Matches, results[0].Wins[i].Matches);
                ASSERT_EQ(results[mode].Wins[i].WinGold, results[0].Wins[i].WinGold);
            }
            ASSERT_EQ(results[mode].SpinWin, results[0].SpinWin);
            ASSERT_EQ(results[mode].NewFreeSpinCount, results[0].NewFreeSpinCount);
        }
    }
}

TEST(SlotEngine, LookupsAndDesignTimeTables) {
    Vexa::SlotEngine machine = TestMachine();
    EXPECT_EQ(machine.GetSymbolIdxByType(SymbolType::Scatter), S);
    EXPECT_EQ(machine.GetSymbolByType(SymbolType::Scatter), &machine.Symbols[S]);
    // Removes "x", the only Bonus symbol. A lookup by type then reports absence with -1 or
    // nullptr, while the lookups by index below throw.
    machine.Symbols.pop_back();
    EXPECT_EQ(machine.GetSymbolIdxByType(SymbolType::Bonus), -1);
    EXPECT_EQ(machine.GetSymbolByType(SymbolType::Bonus), nullptr);
    EXPECT_THROW(machine.GetSymbol(-1), std::out_of_range);
    EXPECT_THROW(machine.GetLine(3), std::out_of_range);
    const std::vector<int32_t> deck{S, S, C, W, S, A, C, C, C, C, C, C, C, C, C};
    // The wild in cell 3 is not counted as a scatter; the three come from cells 0, 1 and 4.
    EXPECT_EQ(machine.GetResultSymbolCount(deck, SymbolType::Scatter), 3);

    machine.SymbolInsert(0);
    EXPECT_EQ(machine.Symbols[0].prfab, "Noname");
    EXPECT_EQ(machine.Symbols[0].frequency[3], 0);
    machine.BetAdd();
    EXPECT_EQ(machine.BetTable.back(), 1.0f);
    // While the machine runs, the table edits are refused quietly: SymbolRemove returns false and
    // LineAdd leaves the three lines as they were.
    machine.SetRunning(true);
    EXPECT_FALSE(machine.SymbolRemove());
    machine.LineAdd();
    EXPECT_EQ(machine.Lines.size(), 3u);
    machine.SetRunning(false);
    EXPECT_TRUE(machine.LineRemove(0));
    EXPECT_FALSE(machine.LineRemove(7));
}

TEST(SlotEngine, DeckCellsOfAnEmptyReelOrUnknownSourceAreMinusOne) {
    Vexa::SlotEngine machine = TestMachine();
    for (Vexa::Symbol& s : machine.Symbols) {
        // With every weight on reel 1 at zero there is nothing to draw there, so cells 3 to 5 must
        // be -1 from each source.
        s.frequency[1] = 0;
    }
    machine.CreateChoice();
    for (const auto source : {Vexa::RNGType::EngineRandom, Vexa::RNGType::LibraryRandom,
                              Vexa::RNGType::MersenneTwister, static_cast<Vexa::RNGType>(9)}) {
        machine.rngType = source;
        const std::vector<int32_t> deck = machine.GetDeck();
        ASSERT_EQ(deck.size(), 15u);
        for (size_t cell = 0; cell < deck.size(); ++cell) {
            const bool empty = (cell / 3 == 1) || source == static_cast<Vexa::RNGType>(9);
            EXPECT_EQ(deck[cell] == -1, empty) << cell;
        }
    }
}

// The Mersenne Twister source draws RandomRange(0, total - 1) per cell, reels left to
// right and rows upward, from the sequence restarted by the engine's construction.
TEST(SlotEngine, MersenneTwisterDeckFollowsRandomRange) {
    Vexa::SlotEngine machine = TestMachine();
    machine.rngType = Vexa::RNGType::MersenneTwister;
    const std::vector<int32_t> deck = machine.GetDeck();
    // Must be constructed after GetDeck. Restarting the sequence earlier would let the deck use up
    // the first 15 numbers and leave the reference 15 draws ahead.
    Vexa::MersenneTwister reference; // restarts the shared sequence
    for (size_t cell = 0; cell < deck.size(); ++cell) {
        EXPECT_EQ(deck[cell], machine.choice[cell / 3].Choice(reference.RandomRange(0, 9)));
    }
}

// The engine source draws each cell as the stream's Range(0, total) does, rejected draws
// included: a reel total of 1.5e9 turns down about three draws in ten.
TEST(SlotEngine, EngineSourceDeckFollowsTheStreamsRange) {
    // Ten symbols of the larger weight total 1,500,000,000, which still fits in an int32_t. The
    // small total of 10 covers the ordinary case, where a rejected draw is very rare.
    for (const int32_t weight : {1, 1500000000 / 10}) {
        Vexa::SlotEngine machine = TestMachine();
        for (Vexa::Symbol& s : machine.Symbols) {
            s.frequency.fill(weight);
        }
        machine.CreateChoice();
        machine.rngType = Vexa::RNGType::EngineRandom;
        // Reel 0 speaks for all reels, since every symbol has the same weight on each.
        const int total = machine.choice[0].ValueTotal();
        gild::Random::Seed(31);
        // The 50 decks are joined into one run of 750 cells, because a rejected draw shifts
        // everything after it, across spins as well. Cell 37, for example, is cell 7 of the third
        // deck, so it is looked up on reel 2.
        std::vector<int32_t> decks;
        for (int spin = 0; spin < 50; ++spin) {
            const std::vector<int32_t> deck = machine.GetDeck();
            decks.insert(decks.end(), deck.begin(), deck.end());
        }
        gild::RandomStream reference(31);
        for (size_t cell = 0; cell < decks.size(); ++cell) {
            ASSERT_EQ(decks[cell],
                      machine.choice[(cell % 15) / 3].Choice(reference.Range(0, total)))
                << "weight " << weight << ", cell " << cell;
        }
    }
}

} // namespace
