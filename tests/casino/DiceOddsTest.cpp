// The dice game's odds on the real physics: rolls of the table's two dice exactly as the
// game throws them (shaken in the cup, thrown out at a uniformly drawn orientation, rolled
// by Bullet, read by the detector at rest), counting each face of each die, big, small and
// 7, and checking they are what fair dice give. Long, so it runs only when asked for by
// name: GILD_DICE_ROLLS=20000 casino_odds_tests --gtest_also_run_disabled_tests
// --gtest_filter='*DiceOdds*' (docs/odds.md has the figures).

#include "casino/DiceDetector.h"
#include "casino/DiceScript.h"
#include "casino/DiceTable.h"
#include "engine/Node.h"
#include "support/EngineFixture.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace gild::test {
namespace {

constexpr double kStep = 0.02; // the game's frame: one physics step

class DiceOdds : public EngineFixture {};

TEST_F(DiceOdds, DISABLED_BigSmallAndSevenOverManyRolls) {
    DiceTable table;
    LoadScene([&](Engine& e) { table = BuildDiceTable(e, nullptr, false); });
    RunFrames(2, kStep);
    const char* env = std::getenv("GILD_DICE_ROLLS");
    const int rolls = env ? std::atoi(env) : 1000;
    int big = 0, small = 0, seven = 0, unread = 0;
    int totals[13] = {};
    int faces[2][7] = {};
    for (int r = 0; r < rolls; ++r) {
        for (DiceScript* d : table.scripts) {
            d->SpingNew();
        }
        RunFrames(1, kStep);
        while (!(table.scripts[0]->rested() && table.scripts[1]->rested())) {
            RunFrames(1, kStep);
        }
        RunFrames(2, kStep); // the detector's reports of the frozen dice
        const int d1 = DiceDetector::D1Value;
        const int d2 = DiceDetector::D2Value;
        if (d1 == 0 || d2 == 0) {
            ++unread;
            continue;
        }
        ++faces[0][d1];
        ++faces[1][d2];
        const int total = d1 + d2;
        ++totals[total];
        (total > 7 ? big : total < 7 ? small : seven)++;
    }
    const double n = rolls - unread;
    auto share = [&](int k) { return k / n; };
    // One standard error of a share p over n rolls: sqrt(p(1-p)/n).
    auto spread = [&](int k) { return std::sqrt(share(k) * (1 - share(k)) / n); };
    std::printf("dice odds over %d rolls (%d unread): big %.4f ± %.4f, small %.4f ± %.4f, "
                "seven %.4f ± %.4f\n",
                rolls, unread, share(big), spread(big), share(small), spread(small), share(seven),
                spread(seven));
    for (int t = 2; t <= 12; ++t) {
        std::printf("  total %2d: %.4f\n", t, totals[t] / n);
    }
    // A win pays the bet + 1000 on a bet charged at the roll: per round, a winner nets
    // +1000 and a loser -bet.
    std::printf("return per round of a 10,000 bet on big: %.1f gold\n",
                share(big) * 1000 - (1 - share(big)) * 10000);
    // Each die on its own: Pearson's chi-square of its six faces against 1/6 each. With 5
    // degrees of freedom a fair die stays under 20.5 in all but 1 run in 1,000.
    for (int die = 0; die < 2; ++die) {
        double chi2 = 0;
        std::printf("die %d:", die + 1);
        for (int f = 1; f <= 6; ++f) {
            const double expected = n / 6;
            chi2 += (faces[die][f] - expected) * (faces[die][f] - expected) / expected;
            std::printf(" %d: %.4f", f, faces[die][f] / n);
        }
        std::printf("  chi-square %.2f\n", chi2);
        EXPECT_LT(chi2, 20.5) << "die " << die + 1 << " is not fair";
    }
    EXPECT_GT(n, 0.99 * rolls);
    // Fair dice give 15/36 to each side and 6/36 to 7: each within four standard errors.
    const struct {
        const char* name;
        int count;
        double fair;
    } sides[] = {{"big", big, 15.0 / 36}, {"small", small, 15.0 / 36}, {"seven", seven, 6.0 / 36}};
    for (const auto& side : sides) {
        const double error = std::sqrt(side.fair * (1 - side.fair) / n);
        EXPECT_NEAR(share(side.count), side.fair, 4 * error) << side.name;
    }
}

} // namespace
} // namespace gild::test
