/*
 * Checks a weighted chooser that maps a draw from 0 up to the weight total to an id, and answers
 * -1 outside that range. Small cases are spelled out by hand; the larger ones compare each draw
 * with a plain walk through the weights, so that faster lookups can't drift from it.
 */
#include <slotkit/VexaChoice.h>

#include <gtest/gtest.h>
#include <random>

namespace {

// The insertion-order walk, written out as the reference the chooser must agree with.
int32_t Walk(const std::vector<int32_t>& ids, const std::vector<int32_t>& values, int64_t choice) {
    int64_t total = 0;
    for (const int32_t v : values) {
        total += v;
    }
    if (choice < 0 || choice >= total) {
        return -1;
    }
    // Each weight passed is taken off the choice: with weights 5 and 3, draw 6 becomes 1 and lands
    // in the second. A choice below the total always ends inside this loop, since what is left at
    // the last entry is less than its weight.
    for (size_t i = 0; i < ids.size(); ++i) {
        if (choice < values[i]) {
            return ids[i];
        }
        choice -= values[i];
    }
    return -1;
}

TEST(VexaChoice, WeightsFiveZeroThree) {
    Vexa::VexaChoice c;
    c.Add(0, 5);
    c.Add(1, 0);
    c.Add(2, 3);
    EXPECT_EQ(c.ValueTotal(), 8);
    EXPECT_EQ(c.IDs(), (std::vector<int32_t>{0, 2}));
    // Weight 5 owns draws 0 to 4 and weight 3 owns 5 to 7; 8 equals the total and is outside.
    const int32_t expected[] = {0, 0, 0, 0, 0, 2, 2, 2, -1};
    for (int32_t draw = 0; draw <= 8; ++draw) {
        EXPECT_EQ(c.Choice(draw), expected[draw]) << "draw " << draw;
    }
    EXPECT_EQ(c.Choice(-1), -1);
}

TEST(VexaChoice, EmptyChooserAnswersMinusOne) {
    Vexa::VexaChoice c;
    c.Add(4, 0);
    EXPECT_EQ(c.ValueTotal(), 0);
    EXPECT_TRUE(c.IDs().empty());
    EXPECT_EQ(c.Choice(0), -1);
    c.Add(7, 2);
    c.Clear();
    EXPECT_EQ(c.ValueTotal(), 0);
    EXPECT_EQ(c.Choice(0), -1);
}

// Small totals answer from a table, large ones from a cumulative search, negative weights
// from the walk itself: every draw must give the walk's id in all three.
TEST(VexaChoice, AgreesWithTheWalkForEveryDraw) {
    // The fixed seed gives the same weights in each run.
    std::mt19937 random(7);
    for (const int32_t maxWeight : {3, 40, 5000, -1}) {
        std::vector<int32_t> ids;
        std::vector<int32_t> values;
        Vexa::VexaChoice c;
        for (int32_t id = 0; id < 12; ++id) {
            int32_t weight = maxWeight > 0 ? static_cast<int32_t>(random() % maxWeight) : 0;
            if (maxWeight < 0) {
                // Yields -2 to 6, so some weights can be negative.
                weight = static_cast<int32_t>(random() % 9) - 2;
            }
            // Ids are multiples of 3, so a chooser that returned positions would be caught.
            c.Add(id * 3, weight);
            if (weight != 0) {
                ids.push_back(id * 3);
                values.push_back(weight);
            }
        }
        const int32_t total = c.ValueTotal();
        for (int64_t draw = -2; draw < total + 2; ++draw) {
            ASSERT_EQ(c.Choice(static_cast<int32_t>(draw)), Walk(ids, values, draw))
                << "max weight " << maxWeight << " draw " << draw;
        }
    }
}

TEST(VexaChoice, RefusesATotalBeyondInt32) {
    Vexa::VexaChoice c;
    c.Add(0, 2'000'000'000);
    // The sum of 4,000,000,000 exceeds the int32 limit of 2,147,483,647, so this entry is refused
    // and the first one stays usable.
    c.Add(1, 2'000'000'000);
    EXPECT_EQ(c.ValueTotal(), 2'000'000'000);
    EXPECT_EQ(c.Choice(1'999'999'999), 0);
}

} // namespace
