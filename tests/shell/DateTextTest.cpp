/*
 * Checks the month/day/year date text and the game clock that supplies its current time. The text
 * tests go from moment to string and back, with the earliest date as the result for text that
 * can't be read. The clock tests change class-wide state, so each ends with a Reset to keep a
 * pinned time or an offset out of later tests.
 */
#include "shell/DateText.h"

#include <gtest/gtest.h>

namespace gild {
namespace {

using namespace std::chrono;

LocalTime At(int y, unsigned m, unsigned d, int h, int mi, int s) {
    return local_days{year{y} / m / d} + hours{h} + minutes{mi} + seconds{s};
}

TEST(DateText, WritesTheGeneralFormAndReadsItBack) {
    const LocalTime moment = At(2026, 12, 5, 7, 3, 9);
    EXPECT_EQ(DateText::Format(moment), "12/05/2026 07:03:09");
    EXPECT_EQ(DateText::Parse(DateText::Format(moment)), moment);
    EXPECT_EQ(DateText::Format(DateText::Earliest()), "01/01/0001 00:00:00");
}

TEST(DateText, TextThatDoesNotParseIsTheEarliestDate) {
    // The later entries are near misses: no time, month 13, 30 February, hour 24, wrong
    // separators, a stray letter and a trailing space.
    for (const char* text : {"", "garbage", "12/25/2026", "13/01/2026 00:00:00",
                             "02/30/2026 00:00:00", "12/25/2026 24:00:00", "12-25-2026 10:00:00",
                             "12/25/2026 10:00:0x", "12/25/2026 10:00:00 "}) {
        EXPECT_FALSE(DateText::TryParse(text)) << text;
        EXPECT_EQ(DateText::Parse(text), DateText::Earliest()) << text;
    }
}

TEST(GameClock, PinnedAdvancedAndReset) {
    GameClock::Set(At(2026, 1, 1, 23, 59, 30));
    // 23:59:30 plus 45 s crosses midnight, so the date must roll over too.
    GameClock::Advance(seconds{45});
    EXPECT_EQ(DateText::Now(), "01/02/2026 00:00:15");
    GameClock::Reset();
    const auto wall = GameClock::Now();
    GameClock::SetOffset(hours{48});
    EXPECT_GE(GameClock::Now() - wall, hours{48});
    GameClock::Reset();
}

TEST(GameClock, FollowingARunMovesWithItsTimeNotTheWall) {
    double running = 0;
    // The clock keeps calling this lambda, which refers to a local, so Reset must run before the
    // test returns.
    GameClock::FollowRunningTime([&running] { return running; });
    const auto start = GameClock::Now();
    running = 3.7;
    EXPECT_EQ(GameClock::Now() - start, seconds{3}) << "whole seconds of the run";
    GameClock::SetOffset(hours{2});
    running = 10;
    EXPECT_EQ(GameClock::Now() - start, hours{2} + seconds{10}) << "an offset adds to it";
    GameClock::Reset();
    EXPECT_LT(GameClock::Now() - start, hours{1}) << "back on the wall clock";
}

} // namespace
} // namespace gild
