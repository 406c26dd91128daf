#include "ParSheet.h"

#include "JointSum.h"
#include "SimRunner.h"

#include <engine/GameData.h>
#include <slotkit/SlotConfigLoader.h>

#include <gtest/gtest.h>
#include <numeric>

namespace {

using Vexa::SymbolType;

Vexa::SlotEngine Shipped(const char* file) {
    Vexa::SlotEngine engine;
    Vexa::LoadSlotConfig(gild::GameData::Content(std::string("slotkit/") + file).string(), engine,
                         [](const std::string&) { return true; });
    return engine;
}

struct SymbolDef {
    SymbolType type;
    const char* frequency; // per reel
    const char* reward;
};

// A small machine of three reels and three rows; `lines` are the rows each line crosses.
Vexa::SlotEngine Small(std::initializer_list<SymbolDef> symbols,
                       std::initializer_list<std::array<int, 3>> lines) {
    Vexa::SlotEngine m;
    m.ReelCount = 3;
    m.RowCount = 3;
    m.BetTable = {1.0f};
    int i = 0;
    for (const SymbolDef& s : symbols) {
        // Weights are given for all ten reels a machine may have.
        m.Symbols.emplace_back("s" + std::to_string(i++), s.type,
                               std::string(s.frequency) + ",0,0,0,0,0,0,0", s.reward);
    }
    for (const auto& rows : lines) {
        m.Lines.emplace_back(rows[0], rows[1], rows[2], 0, 0, "FFFFFF");
    }
    m.CreateChoice();
    return m;
}

slotsim::ExactSheet Sheet(const Vexa::SlotEngine& m) {
    return slotsim::ComputeExactSheet(m, {0, 0, 2e8, 2});
}

// Figures worked out by hand on machines small enough to count.
TEST(ParSheet, SmallMachinesMatchTheirHandCountedFigures) {
    // A and B equally likely; three A on a line pay 10.
    {
        const auto m =
            Small({{SymbolType::Normal, "1,1,1", "0,0,10"}, {SymbolType::Normal, "1,1,1", "0,0,0"}},
                  {{1, 1, 1}});
        const auto s = Sheet(m);
        EXPECT_DOUBLE_EQ(s.returnToPlayer, 10.0 / 8);
        ASSERT_TRUE(s.exactDistribution);
        EXPECT_DOUBLE_EQ(s.hitFrequency, 1.0 / 8);
        ASSERT_EQ(s.spinWins.size(), 2u);
        EXPECT_DOUBLE_EQ(s.spinWins.at(0.0), 7.0 / 8);
        EXPECT_DOUBLE_EQ(s.spinWins.at(10.0), 1.0 / 8);
        EXPECT_NEAR(s.spinSigma, std::sqrt(100.0 / 8 - 1.5625), 1e-12);
        EXPECT_DOUBLE_EQ(s.spinBands[4], 1.0 / 8); // (5, 10]
    }
    // The same on two rows: the lines are independent, so two wins come together 1 in 64.
    {
        const auto m =
            Small({{SymbolType::Normal, "1,1,1", "0,0,10"}, {SymbolType::Normal, "1,1,1", "0,0,0"}},
                  {{0, 0, 0}, {1, 1, 1}});
        const auto s = Sheet(m);
        EXPECT_DOUBLE_EQ(s.returnToPlayer, 10.0 / 8);
        EXPECT_DOUBLE_EQ(s.hitFrequency, 1.0 - 49.0 / 64);
        EXPECT_DOUBLE_EQ(s.spinWins.at(5.0), 14.0 / 64); // one line: 10 of a total bet of 2
        EXPECT_DOUBLE_EQ(s.spinWins.at(10.0), 1.0 / 64); // both
    }
    // A full-column wild on the middle reel: the reel turns wild unless none of its three
    // rows shows it, (2/3)^3; a line's middle cell is then A or B, 4/27 each.
    {
        const auto m = Small({{SymbolType::Normal, "1,1,1", "0,0,27"},
                              {SymbolType::Normal, "1,1,1", "0,0,0"},
                              {SymbolType::Wild, "0,0,0", "0"},
                              {SymbolType::WildFC, "0,1,0", "0"}},
                             {{1, 1, 1}});
        const auto s = Sheet(m);
        EXPECT_NEAR(s.returnToPlayer, 27.0 * (0.5 * (19.0 / 27 + 4.0 / 27) * 0.5), 1e-12);
        EXPECT_NEAR(s.hitFrequency, 0.5 * (23.0 / 27) * 0.5, 1e-12);
    }
    // Scatters: 9 cells, each a scatter half the time; exactly three award 2 free spins (more
    // scatters than reels award nothing), so a spin awards 2 * 84 / 512 on average.
    {
        const auto m =
            Small({{SymbolType::Normal, "1,1,1", "0,0,8"}, {SymbolType::Scatter, "1,1,1", "0,0,2"}},
                  {{1, 1, 1}});
        const auto s = Sheet(m);
        const double awarded = 2.0 * 84 / 512;
        EXPECT_DOUBLE_EQ(s.freeSpinsPerSpin, awarded);
        EXPECT_DOUBLE_EQ(s.triggerRate, 84.0 / 512);
        EXPECT_NEAR(s.returnToPlayer, 1.0 / (1.0 - awarded), 1e-12);
        EXPECT_NEAR(s.seriesLength, awarded / (1.0 - awarded) / (84.0 / 512), 1e-12);
        ASSERT_EQ(s.scatterCounts.size(), 10u);
        EXPECT_DOUBLE_EQ(s.scatterCounts[3], 84.0 / 512);
    }
}

// A machine with every kind of wild, scatters and crossing lines.
Vexa::SlotEngine EveryKindOfWild() {
    return Small({{SymbolType::Normal, "3,3,3", "0,2,9"},
                  {SymbolType::Normal, "2,2,2", "1,0,20"},
                  {SymbolType::Wild, "1,1,0", "0"},
                  {SymbolType::Wild2X, "0,1,1", "0"},
                  {SymbolType::Wild3X, "1,0,1", "0"},
                  {SymbolType::WildFC, "0,1,0", "0"},
                  {SymbolType::Scatter, "2,0,1", "0,0,1"}},
                 {{0, 0, 0}, {1, 1, 1}, {2, 1, 0}, {0, 2, 1}});
}

// The reel walk keeps only what the rest of a spin depends on; evaluating every grid with
// the game's own CheckSpinWin is the plain way to the same joint distribution.
TEST(ParSheet, TheReelWalkEqualsTheGamesOwnEvaluationOfEveryGrid) {
    const auto m = EveryKindOfWild();
    slotsim::JointDistribution walked, graded;
    ASSERT_TRUE(slotsim::SumByReels(m, 4, 1.0, 1e9, 2, walked));
    slotsim::SumEveryGrid(m, 4, 1.0, 2, graded);
    EXPECT_LT(walked.work, graded.work / 10);
    ASSERT_EQ(walked.outcomes.size(), graded.outcomes.size());
    for (auto a = walked.outcomes.begin(), b = graded.outcomes.begin(); a != walked.outcomes.end();
         ++a, ++b) {
        EXPECT_DOUBLE_EQ(a->first.first, b->first.first);
        EXPECT_EQ(a->first.second, b->first.second);
        EXPECT_NEAR(a->second, b->second, 1e-12) << "win " << a->first.first;
    }
}

// The line sum (one line's chances, reel by reel) and the joint sum are independent ways to
// the return: they must agree, and the pays must add up to the return.
TEST(ParSheet, TheLineSumAgreesWithTheJointSum) {
    const auto s = Sheet(EveryKindOfWild());
    ASSERT_TRUE(s.exactDistribution);
    double mean = 0.0, total = 0.0;
    for (const auto& [win, chance] : s.spinWins) {
        mean += win * chance;
        total += chance;
    }
    EXPECT_NEAR(total, 1.0, 1e-12);
    EXPECT_NEAR(mean, s.spinReturn, 1e-12);
    const double byPay = std::accumulate(s.pays.begin(), s.pays.end(), 0.0,
                                         [](double a, const auto& p) { return a + p.returnShare; });
    EXPECT_NEAR(byPay, s.returnToPlayer, 1e-12);
    const double bySymbol = std::accumulate(s.symbolShare.begin(), s.symbolShare.end(), 0.0);
    EXPECT_NEAR(bySymbol, s.returnToPlayer, 1e-12);
}

TEST(ParSheet, ShippedMachinesReturnTheirIndependentlyWorkedOutFigures) {
    for (const auto& [file, figure] :
         {std::pair{"classic.json", 0.951056}, std::pair{"scene.json", 0.966820}}) {
        const auto sheet = slotsim::ComputeExactSheet(Shipped(file), {0, 0, 0, 1});
        EXPECT_NEAR(sheet.returnToPlayer, figure, 5e-7) << file;
    }
}

// A long simulation is a sample of the same machine: its return lies within a few of its
// own standard errors of the exact one, and its free-spin figures near the exact ones.
TEST(ParSheet, ASimulationLiesWithinItsIntervalOfTheExactReturn) {
    const auto machine = Shipped("classic.json");
    const auto sheet = slotsim::ComputeExactSheet(machine, {0, 0, 0, 1});
    slotsim::RunSetup setup;
    setup.spins = 2'000'000;
    setup.threads = 2;
    setup.seed = 11;
    const auto run = slotsim::Run(machine, setup);
    EXPECT_LT(std::abs(slotsim::StandardErrorsFromExact(run.tally, sheet.returnToPlayer)), 3.0);
    const double trigger =
        static_cast<double>(run.tally.series) / static_cast<double>(run.tally.paidSpins);
    EXPECT_NEAR(trigger, sheet.triggerRate, 0.001);
}

// A game's spread counts the series its spin starts: the exact figure and a simulation of
// the same small machine agree.
TEST(ParSheet, AGamesSpreadIncludesItsFreeSpinSeries) {
    const auto m = Small({{SymbolType::Normal, "2,2,2", "0,1,8"},
                          {SymbolType::Normal, "1,1,1", "0,0,3"},
                          {SymbolType::Scatter, "1,1,1", "0,0,3"}},
                         {{1, 1, 1}, {0, 1, 2}});
    const auto sheet = Sheet(m);
    ASSERT_TRUE(sheet.exactDistribution);
    slotsim::RunSetup setup;
    setup.spins = 400'000;
    setup.threads = 2;
    const auto run = slotsim::Run(m, setup);
    const auto& t = run.tally;
    const double simulated = std::sqrt(t.gameReturnSq / static_cast<double>(t.paidSpins) -
                                       t.ReturnToPlayer() * t.ReturnToPlayer());
    EXPECT_GT(sheet.gameSigma, sheet.spinSigma * 1.05);
    EXPECT_NEAR(simulated / sheet.gameSigma, 1.0, 0.03);
    EXPECT_LT(std::abs(slotsim::StandardErrorsFromExact(t, sheet.returnToPlayer)), 3.0);
}

TEST(ParSheet, MachinesWithoutAnExactSheetAreRefusedWithTheReason) {
    // Three scatters (of nine cells, each a scatter half the time) award 10 free spins: a
    // spin awards 1.64 on average and a series would never end.
    const auto endless =
        Small({{SymbolType::Scatter, "1,1,1", "0,0,10"}, {SymbolType::Normal, "1,1,1", "0,0,1"}},
              {{1, 1, 1}});
    EXPECT_THROW(Sheet(endless), std::invalid_argument);
    // Beyond the limit the joint figures are left out, never guessed, and the sheet says why.
    const auto classic = Shipped("classic.json");
    const auto sheet = slotsim::ComputeExactSheet(classic, {0, 0, 1e4, 1});
    EXPECT_FALSE(sheet.exactDistribution);
    EXPECT_NE(sheet.whyNot.find("cell combinations"), std::string::npos) << sheet.whyNot;
    EXPECT_TRUE(sheet.spinWins.empty());
    EXPECT_EQ(sheet.hitFrequency, 0.0);
    EXPECT_THROW(slotsim::ComputeExactSheet(classic, {9, 0, 0, 1}), std::invalid_argument);
    EXPECT_THROW(slotsim::ComputeExactSheet(classic, {0, 26, 0, 1}), std::invalid_argument);
}

} // namespace
