/*
 * Runs the classic machine through the engine's own Simulation and through the threaded
 * slotsim::Run. The tests check that equal setups repeat their figures, that the totals in a tally
 * agree with one another, and that a bet index or line count beyond the tables throws. Each engine
 * is loaded afresh by Classic, so settings made in one test do not reach another.
 */
#include "SimRunner.h"

#include <engine/GameData.h>
#include <slotkit/SlotConfigLoader.h>

#include <gtest/gtest.h>

namespace {

Vexa::SlotEngine Classic() {
    Vexa::SlotEngine engine;
    Vexa::LoadSlotConfig(gild::GameData::Content("slotkit/classic.json").string(), engine,
                         [](const std::string&) { return true; });
    return engine;
}

// Floating-point sums are compared exactly too, so a repeated run has to add the same wins in the
// same order; merging threads as they happen to finish could change the last bits.
void ExpectSameFigures(const Vexa::SimulationTally& a, const Vexa::SimulationTally& b) {
    EXPECT_EQ(a.spins, b.spins);
    EXPECT_EQ(a.paidSpins, b.paidSpins);
    EXPECT_EQ(a.series, b.series);
    EXPECT_EQ(a.totalWin, b.totalWin);
    EXPECT_EQ(a.gameReturnSq, b.gameReturnSq);
    EXPECT_EQ(a.symbolHits, b.symbolHits);
    EXPECT_EQ(a.lineWin, b.lineWin);
    EXPECT_EQ(a.histogram, b.histogram);
}

// The Part's Simulation: the engine's Mersenne Twister restarts with every engine, so two
// engines measure the same figures.
TEST(Simulation, MersenneTwisterRunsRepeat) {
    Vexa::SlotEngine first = Classic();
    first.rngType = Vexa::RNGType::MersenneTwister;
    first.SimulationCount = 20000;
    // Never drawn from: constructing it puts the shared sequence back to its start, so it has to
    // come right before the run.
    Vexa::MersenneTwister restart;
    first.Simulation();
    const Vexa::GameResult a = first.resultTest;
    Vexa::SlotEngine second = Classic();
    second.rngType = Vexa::RNGType::MersenneTwister;
    second.SimulationCount = 20000;
    Vexa::MersenneTwister restartAgain;
    second.Simulation();
    EXPECT_EQ(a.GameWin, second.resultTest.GameWin);
    EXPECT_EQ(a.FreeSpinAccumCount, second.resultTest.FreeSpinAccumCount);
    int64_t hits = 0;
    float won = 0.0f;
    for (size_t i = 0; i < a.TestSymbols.size(); ++i) {
        EXPECT_EQ(a.TestSymbols[i].Hit, second.resultTest.TestSymbols[i].Hit);
        hits += a.TestSymbols[i].Hit;
        won += a.TestSymbols[i].WinGold;
    }
    // Two runs that won nothing would also compare equal, so make sure there were wins.
    EXPECT_GT(hits, 0);
    EXPECT_GT(a.GameWin, 0.0f);
    // RealBet is the table entry itself, not multiplied by the 25 lines.
    EXPECT_EQ(a.RealBet, first.BetTable[0]);
    EXPECT_EQ(a.Line, 25);
}

TEST(Simulation, SameSeedAndThreadsGiveTheSameFigures) {
    const Vexa::SlotEngine machine = Classic();
    for (const auto rng : {Vexa::RNGType::EngineRandom, Vexa::RNGType::LibraryRandom,
                           Vexa::RNGType::MersenneTwister}) {
        SCOPED_TRACE(static_cast<int>(rng));
        slotsim::RunSetup setup;
        // 30001 is 3 * 10000 + 1, so the threads cannot share it evenly and the odd spin must
        // still be counted.
        setup.spins = 30001;
        setup.threads = 3;
        setup.seed = 42;
        setup.rng = rng;
        const slotsim::RunResult a = slotsim::Run(machine, setup);
        const slotsim::RunResult b = slotsim::Run(machine, setup);
        ExpectSameFigures(a.tally, b.tally);
        EXPECT_EQ(a.tally.spins, 30001);
        // A run that ignored its seed would pass the comparison above; another seed has to change
        // the total.
        setup.seed = 43;
        const slotsim::RunResult c = slotsim::Run(machine, setup);
        EXPECT_NE(a.tally.totalWin, c.tally.totalWin);
    }
}

// The tally's figures are those of the spins: the wins per symbol and per line add up to
// the total, every game is in the histogram, and free spins follow the series.
TEST(Simulation, TallyAddsUp) {
    slotsim::RunSetup setup;
    setup.spins = 200000;
    setup.seed = 5;
    setup.betIndex = 2;
    setup.lines = 10;
    const slotsim::RunResult run = slotsim::Run(Classic(), setup);
    const Vexa::SimulationTally& t = run.tally;
    double bySymbol = 0.0;
    double byLine = 0.0;
    for (size_t i = 0; i < t.symbolWin.size(); ++i) {
        bySymbol += t.symbolWin[i];
    }
    for (size_t i = 0; i < t.lineWin.size(); ++i) {
        byLine += t.lineWin[i];
        // Lines are numbered from 0, so with 10 active lines index 10 is the first that must have
        // no hits.
        if (i >= 10) {
            EXPECT_EQ(t.lineHits[i], 0) << "inactive line " << i;
        }
    }
    EXPECT_NEAR(bySymbol, t.totalWin, 1e-6 * t.totalWin);
    EXPECT_NEAR(byLine, t.totalWin, 1e-6 * t.totalWin);
    int64_t games = 0;
    for (const int64_t count : t.histogram) {
        games += count;
    }
    // A free-spin series belongs to the paid spin that started it, so the histogram counts paid
    // spins, not all spins.
    EXPECT_EQ(games, t.paidSpins);
    EXPECT_EQ(t.paidSpins + t.freeSpins, t.spins);
    // This is the bet of one game, 5 on each of 10 lines, not a sum over the run.
    EXPECT_EQ(t.totalBet, 5.0 * 10);
    EXPECT_GT(t.series, 0);
    // The requested spins include free ones, so a run can end inside a series and leave awarded
    // spins unplayed.
    EXPECT_LE(t.freeSpins, t.freeSpinsAwarded);
    EXPECT_GT(t.ReturnToPlayerHalfWidth(), 0.0);
}

TEST(Simulation, RefusesABetOrLineCountOutsideTheTables) {
    Vexa::SlotEngine machine = Classic();
    Vexa::SimulationTally tally;
    EXPECT_THROW(machine.Simulation({.spins = 1, .betIndex = 6}, tally), std::out_of_range);
    EXPECT_THROW(machine.Simulation({.spins = 1, .lines = 26}, tally), std::out_of_range);
}

} // namespace
