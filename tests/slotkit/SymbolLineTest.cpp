/*
 * Checks the slot kit's small value types without starting an engine: symbols, pay lines, markers,
 * listener lists and the free-spin counters. Symbols and lines turn text into arrays and colours
 * while they are constructed, so malformed text shows up as an exception from the constructor. A
 * marker passes its line's colour and its own number on to a badge through an interface. The
 * counter test plays the caller's part itself, adding awarded spins and advancing the count
 * between calls to the result object.
 */
#include <slotkit/GameResult.h>
#include <slotkit/IntEvent.h>
#include <slotkit/Line.h>
#include <slotkit/Marker.h>
#include <slotkit/Symbol.h>

#include <gtest/gtest.h>

namespace {

using Vexa::SymbolType;

TEST(Symbol, ParsesFrequencyAndRewardTexts) {
    // Reading stops after the tenth frequency, so the 99 and even the non-numeric x are ignored,
    // and the space before the 2 is accepted. The four reward entries leave the later places at 0.
    const Vexa::Symbol perReel("slotkit/symbols/bell", SymbolType::Normal,
                               "1, 2,3,4,5,6,7,8,9,10,99,x", "0,0,20,60");
    EXPECT_TRUE(perReel.frequencyPerReel);
    EXPECT_EQ(perReel.frequency[0], 1);
    EXPECT_EQ(perReel.frequency[9], 10);
    EXPECT_EQ(perReel.reward[2], 20);
    EXPECT_EQ(perReel.reward[4], 0);
    EXPECT_EQ(perReel.prfab, "slotkit/symbols/bell");

    // A number in place of the first text selects the other constructor, which gives one frequency
    // to the reels and leaves the per-reel flag false.
    const Vexa::Symbol single("p", SymbolType::Scatter, 7, "1,2,3,4,5,6,7,8,9,10");
    EXPECT_FALSE(single.frequencyPerReel);
    EXPECT_EQ(single.frequency[5], 7);
    EXPECT_EQ(single.reward[9], 10);
}

TEST(Symbol, RefusesMalformedTexts) {
    EXPECT_THROW(Vexa::Symbol("p", SymbolType::Normal, "1,2,3,4,5,6,7,8,9", "0"),
                 std::out_of_range);
    // An eleventh reward throws, whereas surplus frequencies are ignored, as the test above shows.
    EXPECT_THROW(Vexa::Symbol("p", SymbolType::Normal, 1, "1,2,3,4,5,6,7,8,9,10,11"),
                 std::out_of_range);
    EXPECT_THROW(Vexa::Symbol("p", SymbolType::Normal, 1, "1,,3"), std::invalid_argument);
    EXPECT_THROW(Vexa::Symbol("p", SymbolType::Normal, 1, "1,2.5"), std::invalid_argument);
    // The bad entry is the tenth, the last one that is read; further back it would go unnoticed.
    EXPECT_THROW(Vexa::Symbol("p", SymbolType::Normal, "1,2,3,4,5,6,7,8,9,1e3", "0"),
                 std::invalid_argument);
    // Digits only, but too large for a 32-bit integer, so the error is about range and not about
    // form.
    EXPECT_THROW(Vexa::Symbol("p", SymbolType::Normal, 1, "99999999999"), std::out_of_range);
}

TEST(Symbol, OnlyThreeTypesAreWild) {
    const std::pair<SymbolType, bool> cases[] = {
        {SymbolType::Normal, false}, {SymbolType::Wild, true},     {SymbolType::Wild2X, true},
        {SymbolType::Wild3X, true},  {SymbolType::Scatter, false}, {SymbolType::Bonus, false},
        {SymbolType::WildFC, false}};
    for (const auto& [type, wild] : cases) {
        EXPECT_EQ(Vexa::Symbol("p", type, 1, "0").IsWild(), wild) << static_cast<int>(type);
    }
}

TEST(Line, ReadsRowsAndColour) {
    const Vexa::Line line(0, 1, 2, 1, 0, "FF8000");
    EXPECT_EQ(line.Slots[2], 2);
    EXPECT_EQ(line.Slots[7], 0);
    EXPECT_EQ(line.color, (Vexa::Color{1.0f, 128.0f / 255.0f, 0.0f, 1.0f}));
    // Pairs are taken at fixed positions: "FF", then " f" for 15, then "0 " for 0. Stripping the
    // spaces first would leave four characters, which is refused below.
    EXPECT_EQ(Vexa::Line::HexToColor("FF f0 "), (Vexa::Color{1.0f, 15.0f / 255.0f, 0.0f, 1.0f}));
    EXPECT_THROW(Vexa::Line::HexToColor("FF80"), std::invalid_argument);
    EXPECT_THROW(Vexa::Line::HexToColor("FFZZ00"), std::invalid_argument);
}

TEST(Marker, TintsAndNumbersItsBadge) {
    struct Badge : Vexa::MarkerBadge {
        Vexa::Color color;
        std::string text;
        void SetImageColor(const Vexa::Color& c) override { color = c; }
        void SetText(const std::string& t) override { text = t; }
    } badge;
    // The index counts from 0 and the badge from 1, so 4 is shown as 5. The marker keeps the
    // badge's address.
    const Vexa::Marker marker(4, Vexa::Line(0, 0, 0, 0, 0, "00FF00"), &badge);
    EXPECT_EQ(badge.text, "5");
    EXPECT_EQ(badge.color, (Vexa::Color{0.0f, 1.0f, 0.0f, 1.0f}));
    EXPECT_EQ(marker.go, &badge);
}

TEST(IntEvent, CallsEveryListenerInOrder) {
    Vexa::IntEvent event;
    std::vector<int> calls;
    const int first = event.AddListener([&](int32_t v) { calls.push_back(v); });
    event.AddListener([&](int32_t v) { calls.push_back(v * 10); });
    event.Invoke(3);
    EXPECT_TRUE(event.RemoveListener(first));
    EXPECT_FALSE(event.RemoveListener(first));
    event.Invoke(4);
    // The 3 reaches both listeners, giving 3 and 30; after the first is removed the 4 reaches only
    // the second, giving 40.
    EXPECT_EQ(calls, (std::vector<int>{3, 30, 40}));
}

// The free-spin counters through a paid spin awarding 2, then both free spins.
TEST(GameResult, FreeSpinCountersThroughASeries) {
    Vexa::GameResult r;
    EXPECT_FALSE(r.InFreeSpin()); // FreeSpinCount 0, total 0
    struct Step {
        int awarded;
        int count, total;
        bool inFreeSpin;
    };
    // The paid spin already raises the count to 1, so the count names the free spin to come: 1 of
    // 2 and 2 of 2 are inside the series, 3 of 2 is past it.
    const Step steps[] = {{2, 1, 2, true}, {0, 2, 2, true}, {0, 3, 2, false}};
    for (const Step& s : steps) {
        // Spin runs before the award is added. It has to keep the counters while the series lasts
        // and clears them only when the count has passed the total.
        r.Spin();
        r.ResetSpin();
        r.NewFreeSpinCount = s.awarded;
        r.FreeSpinTotalCount += r.NewFreeSpinCount;
        if (r.FreeSpinTotalCount > 0) {
            r.FreeSpinCount += 1;
        }
        EXPECT_EQ(r.FreeSpinCount, s.count);
        EXPECT_EQ(r.FreeSpinTotalCount, s.total);
        EXPECT_EQ(r.InFreeSpin(), s.inFreeSpin);
    }
    r.FreeSpinTotalWins = 5.0f;
    r.Spin(); // the series has run out
    EXPECT_EQ(r.FreeSpinCount, 0);
    EXPECT_EQ(r.FreeSpinTotalCount, 0);
    EXPECT_EQ(r.FreeSpinTotalWins, 0.0f);
    r.FreeSpinAccumCount = 9;
    r.ResetGame();
    EXPECT_EQ(r.FreeSpinAccumCount, 0);
}

} // namespace
