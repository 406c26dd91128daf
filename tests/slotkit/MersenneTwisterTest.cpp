/*
 * Checks Vexa::MersenneTwister against known output words and std::mt19937, then the state its
 * objects share and the numbers RandomRange returns. Constructing an object reseeds that shared
 * state, so where each object is declared decides which words the later calls draw.
 */
#include <slotkit/MersenneTwister.h>

#include <gtest/gtest.h>
#include <random>

namespace {

// The published demonstration output of init_by_array({0x123, 0x234, 0x345, 0x456}).
TEST(MersenneTwister, MatchesTheReferenceOutputOfInitByArray) {
    Vexa::MersenneTwister mt; // construction seeds with the demonstration key
    const uint32_t first[] = {1067595299u, 955945823u, 477289528u, 4107218783u, 4228976476u};
    for (const uint32_t expected : first) {
        EXPECT_EQ(mt.genrand_int32(), expected);
    }
    uint32_t last = 0;
    // Five words are already drawn, so `last` ends as the 1000th; the reals below continue the
    // same sequence and depend on this count.
    for (int i = 5; i < 1000; ++i) {
        last = mt.genrand_int32();
    }
    EXPECT_EQ(last, 3460025646u);
    double real = 0.0;
    for (int i = 0; i < 1000; ++i) {
        real = mt.genrand_real2();
    }
    EXPECT_NEAR(real, 0.72157151577994227409, 1e-15);
}

TEST(MersenneTwister, InitGenrandMatchesTheStandardEngine) {
    Vexa::MersenneTwister mt;
    mt.init_genrand(5489u);
    std::mt19937 reference(5489u);
    uint32_t value = 0;
    for (int i = 0; i < 10000; ++i) {
        value = mt.genrand_int32();
        ASSERT_EQ(value, reference()) << "draw " << i;
    }
    EXPECT_EQ(value, 4123659995u); // the 10000th output the C++ standard fixes
}

TEST(MersenneTwister, ObjectsShareOneStateAndConstructionRestartsIt) {
    Vexa::MersenneTwister a;
    const uint32_t firstOfA = a.genrand_int32();
    Vexa::MersenneTwister b; // restarts the shared sequence
    EXPECT_EQ(a.genrand_int32(), firstOfA);
    EXPECT_EQ(b.genrand_int32(), 955945823u);
}

TEST(MersenneTwister, RandomRangeFollowsTheSignedRemainder) {
    Vexa::MersenneTwister mt;
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(mt.RandomRange(0, 0), 0);
    }
    Vexa::MersenneTwister again;
    Vexa::MersenneTwister reference;
    std::vector<uint32_t> words;
    // Collect every word before `restart` is constructed, since both objects draw from one
    // sequence.
    for (int i = 0; i < 1000; ++i) {
        words.push_back(reference.genrand_int32());
    }
    Vexa::MersenneTwister restart;
    for (const uint32_t word : words) {
        const auto w = static_cast<int32_t>(word);
        // Seven values fit in -5..1. Word 4107218783 is -187748513 when signed, its remainder is
        // -1, and the result is -5 + 1 = -4.
        const int32_t expected = -5 + std::abs(static_cast<int32_t>(w % 7));
        ASSERT_EQ(restart.RandomRange(-5, 1), expected);
    }
    EXPECT_THROW(restart.RandomRange(3, 2), std::invalid_argument);
    // The full range holds 2^32 values, a count that overflows 32 bits.
    EXPECT_NO_THROW(restart.RandomRange(INT32_MIN, INT32_MAX));
}

} // namespace
