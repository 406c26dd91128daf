// The daily bonus strip and the weekly login gold on the home screen: when the panel opens,
// which day is in play, the claim, the tutorial pages, and the gold of each weekday.

#include "economy/DailyReward.h"

#include "EconomyFixture.h"
#include "economy/DailyRewardSystem.h"
#include "engine/Log.h"
#include "shell/NewMenuManager.h"

namespace gild::test {
namespace {

using namespace std::chrono;

// Prepares a saved state and a pinned date, opens the home scene, and checks what appears by
// itself, what a claim stores and how much gold arrives. The daily cases mark the weekday gold as
// taken so that only the strip is in play. The weekly cases do the reverse: they finish the strip
// and then visit home on several dates within one run. Preferences and the clock carry over
// between visits, so both must be set before the scene loads.
constexpr const char* kPanel = "DailyRewards/DailyRewardPanel";
constexpr const char* kStrip = "DailyRewards/DailyRewardPanel/Frame/Body/Strip/";
constexpr const char* kClaim = "DailyRewards/DailyRewardPanel/Frame/Body/Claim";
constexpr const char* kWeekly = "DailyRewards/WeeklyRewardPanel";

class Daily : public EconomyFixture {
protected:
    void SetUp() override {
        // This class-wide value is separate from two saved keys that differ only in case:
        // "firsttime", which home's first start sets, and "FirstTime", which counts the tutorial
        // pages.
        NewMenuManager::firsttime = 1; // a later menu visit of the run: no intro in the way
        EconomyFixture::SetUp();
        Prefs::SetInt("Login", 1);
    }
    // All seven flags are set because the cases move the clock to different weekdays. With no
    // grant date stored, today's flag alone holds the weekly gold back.
    void TakeTheWeeksGold() {
        for (const char* day : {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}) {
            Prefs::SetInt(day, 1);
        }
    }
    /// Day `day` claimed at `when`.
    void Claimed(int day, LocalTime when) {
        // Leaves the values that a start and a claim would have stored. Only the given day gets
        // its flag, so earlier days stay unmarked.
        Prefs::SetInt("firsttime", 1);
        Prefs::SetInt("LastClaimedDay", day);
        Prefs::SetInt("DayClaimed_" + std::to_string(day), 1);
        Prefs::SetString("LastClaimedDate", DateText::Format(when));
    }
    DailyRewardSystem* System() { return At("DailyRewards")->Get<DailyRewardSystem>(); }
    bool Claimable() { return At(kClaim)->Get<Button>()->IsInteractable(); }
    // Yellow marks the day open for claiming and green a day already claimed; a claim swaps one
    // for the other.
    bool Yellow(int day) { return Shown(kStrip + ("Day" + std::to_string(day)) + "/Yellow"); }
    bool Green(int day) { return Shown(kStrip + ("Day" + std::to_string(day)) + "/Green"); }
};

TEST_F(Daily, TheFirstStartEverOffersDayZeroAfterOneSecond) {
    TakeTheWeeksGold();
    Open("Home");
    EXPECT_EQ(Stored("firsttime"), 1);
    // The checks at 0.9 s and 1.1 s enclose the one-second delay from both sides.
    RunFor(0.9);
    EXPECT_FALSE(Shown(kPanel));
    RunFor(0.2);
    EXPECT_TRUE(Shown(kPanel));
    EXPECT_FALSE(Shown("Canvas")) << "the menu hides while the bonus shows";
    EXPECT_EQ(System()->currentDay, 0);
    EXPECT_TRUE(Yellow(0));
    EXPECT_FALSE(Green(0));
    EXPECT_FALSE(Yellow(1));
    EXPECT_TRUE(Claimable());
}

TEST_F(Daily, AClaimPaysTheDayOnTopOfTheCreditOfNowAndStoresTheDay) {
    TakeTheWeeksGold();
    Prefs::SetInt("Credit", 500);
    Open("Home");
    RunFor(1.1);
    // The claim must add to the credit stored at the click. A balance remembered from the opening
    // would give 1500 instead of 1700.
    Prefs::SetInt("Credit", 700); // won elsewhere while the panel was open
    Click(kClaim);
    EXPECT_EQ(Stored("Credit"), 700 + 1000);
    EXPECT_EQ(Stored("DayClaimed_0"), 1);
    EXPECT_EQ(Stored("LastClaimedDay"), 0);
    // Still exactly noon although play has run for over a second: the pinned date clock does not
    // follow play time.
    EXPECT_EQ(Prefs::GetString("LastClaimedDate", ""), "05/25/2026 12:00:00");
    EXPECT_EQ(Log::CountCaptured(LogLevel::Info, "Day 0 claimed and saved"), 1);
    EXPECT_TRUE(Green(0));
    EXPECT_FALSE(Yellow(0));
    EXPECT_FALSE(Claimable());

    // Nothing is clicked here: the panel closes by itself after a claim, the menu returns and the
    // first tutorial page follows.
    RunFor(1.6);
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_TRUE(Shown("Canvas"));
    EXPECT_EQ(Stored("FirstTime"), 1);
    EXPECT_TRUE(Shown("DailyRewards/TutorialPanel/Page1"));
    EXPECT_FALSE(Shown("DailyRewards/TutorialPanel/Page2"));
}

TEST_F(Daily, TheNextStartShowsTheSecondTutorialPageForFiveSeconds) {
    TakeTheWeeksGold();
    // Claimed at the very time the clock shows, so no whole day has passed and the strip stays out
    // of the tutorial's way.
    Claimed(0, Monday());
    Prefs::SetInt("FirstTime", 1);
    Open("Home");
    EXPECT_EQ(Stored("FirstTime"), 2);
    EXPECT_TRUE(Shown("DailyRewards/TutorialPanel/Page2"));
    EXPECT_FALSE(Shown("DailyRewards/TutorialPanel/Page1"));
    RunFor(5.1);
    // Checking the parent covers both pages, since a node counts as shown only when its parents
    // are active too.
    EXPECT_FALSE(Shown("DailyRewards/TutorialPanel"));
}

struct DayCase {
    const char* name;
    int lastDay;
    const char* lastDate; // as stored; null: the text of `claimedAt`
    LocalTime claimedAt;
    LocalTime now;
    int day;
    bool offered; // the panel opens by itself 2 s after the start
};

// The day moves on by one at most, after 24 full hours, and stops at 6. Claimed on Monday at
// 20:00, day 0 is still in play on Tuesday at 19:59 and day 1 begins at 20:00. A last day of 40
// also lands on 6, but there only DayClaimed_40 is stored, so day 6 is still on offer; once day 6
// itself is claimed, it is not.
const DayCase kDays[] = {
    {"a_minute_short_of_a_day", 0, nullptr, Monday(20), Monday(20) + days{1} - minutes{1}, 0,
     false},
    {"a_whole_day_later", 0, nullptr, Monday(20), Monday(20) + days{1}, 1, true},
    {"ten_days_later_is_only_the_next_day", 2, nullptr, Monday(), Monday() + days{10}, 3, true},
    {"the_last_day_is_final", 6, nullptr, Monday(), Monday() + days{30}, 6, false},
    {"a_date_that_does_not_parse_counts_as_long_ago", 1, "yesterday-ish", Monday(), Monday(), 2,
     true},
    {"a_claimed_day_beyond_the_strip_stays_in_it", 40, nullptr, Monday(), Monday() + days{2}, 6,
     true},
    {"a_clock_set_back_keeps_the_day", 3, nullptr, Monday(), Monday() - days{3}, 3, false},
    // The day after the top of the counter stays at its top (it wrapped below zero).
    {"the_top_claimed_day_stays_in_the_strip", 2147483647, nullptr, Monday(), Monday() + days{2}, 6,
     true},
};

class DailyDay : public Daily, public ::testing::WithParamInterface<DayCase> {};

TEST_P(DailyDay, TheDayInPlayFollowsWholeDaysSinceTheLastClaim) {
    const DayCase& c = GetParam();
    TakeTheWeeksGold();
    Claimed(c.lastDay, c.claimedAt);
    if (c.lastDate) {
        // Has to follow Claimed, which has just stored a well-formed date under the same key.
        Prefs::SetString("LastClaimedDate", c.lastDate);
    }
    GameClock::Set(c.now);
    Open("Home");
    EXPECT_EQ(System()->currentDay, c.day);
    EXPECT_EQ(Claimable(), c.offered);
    // A later start opens the panel more slowly than the very first one, hence 2.1 s here against
    // 1.1 s above.
    RunFor(2.1);
    EXPECT_EQ(Shown(kPanel), c.offered);
    if (c.offered) {
        Click(kClaim);
        // The temporary string lives until the end of the full expression, so the pointer stays
        // valid during the call.
        EXPECT_EQ(Stored(("DayClaimed_" + std::to_string(c.day)).c_str()), 1);
        // For the rows that start beyond the strip, the claim also brings the stored day back to
        // 6.
        EXPECT_EQ(Stored("LastClaimedDay"), c.day);
    }
}

INSTANTIATE_TEST_SUITE_P(Dates, DailyDay, ::testing::ValuesIn(kDays),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(Daily, TheDailyBonusButtonOpensTheStripAndItsCloseButtonClosesIt) {
    TakeTheWeeksGold();
    Claimed(0, Monday());
    Open("Home");
    RunFor(2.1);
    // If the strip had opened by itself, the click below would prove nothing about the button.
    ASSERT_FALSE(Shown(kPanel));
    Click("Canvas/Bar/DailyRewards");
    EXPECT_TRUE(Shown(kPanel));
    EXPECT_TRUE(Green(0));
    EXPECT_FALSE(Claimable());
    Click("DailyRewards/DailyRewardPanel/Frame/Close");
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_TRUE(Shown("Canvas"));
}

// --- the weekly login gold -------------------------------------------------------------

class Weekly : public Daily {
protected:
    void SetUp() override {
        Daily::SetUp();
        Claimed(6, Monday()); // the strip finished: only the weekly panel may open
        // A start other than zero shows that grants are added to the wallet and do not replace its
        // balance.
        Prefs::SetInt("NewAllGold", 1000);
    }
    // The clock goes first because the gold is granted while the scene starts. Preferences stay as
    // the previous visit left them.
    void Visit(LocalTime when) {
        GameClock::Set(when);
        LoadScene("Home");
        RunFrames(1);
    }
};

TEST_F(Weekly, EachWeekdayGrantsItsGoldOnceAndClearsTheOtherFlags) {
    const char* keys[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    // Indexed by days after Monday, like the keys. The wallet stands at 351,000 after Wednesday
    // and at 951,000 after Sunday.
    const int gold[7] = {100000, 100000, 150000, 200000, 150000, 100000, 150000};
    int expected = 1000;
    for (int d = 0; d < 7; ++d) {
        Visit(Monday() + days{d});
        expected += gold[d];
        EXPECT_EQ(Stored("NewAllGold"), expected) << keys[d];
        EXPECT_TRUE(Shown(kWeekly)) << keys[d];
        EXPECT_EQ(TextAt("DailyRewards/WeeklyRewardPanel/Frame/Body/Amount/Text"),
                  std::to_string(gold[d]) + " COINS");
        for (int k = 0; k < 7; ++k) {
            // Stored gives -1 for a missing key, so the other six flags must really have been
            // written as 0.
            EXPECT_EQ(Stored(keys[k]), k == d ? 1 : 0) << keys[d] << " visit, flag " << keys[k];
        }
        Visit(Monday() + days{d} + hours{3}); // the same day again: nothing
        EXPECT_EQ(Stored("NewAllGold"), expected) << keys[d];
        EXPECT_FALSE(Shown(kWeekly)) << keys[d];
        EXPECT_EQ(TextAt("DailyRewards/WeeklyRewardPanel/Frame/Body/Amount/Text"), "0 COINS");
    }
}

TEST_F(Weekly, ASkippedDayNeverBlocksTheSameWeekdayAWeekLater) {
    Visit(Monday());
    Visit(Monday() + days{2}); // Wednesday: Tuesday skipped
    // Wednesday's visit cleared Monday's flag, although Tuesday never came.
    EXPECT_EQ(Stored("Mon"), 0);
    Visit(Monday() + days{7}); // the next Monday pays again
    EXPECT_EQ(Stored("NewAllGold"), 1000 + 100000 + 150000 + 100000);
}

struct ClockMove {
    const char* name;
    int day;  // days after Monday 25 May 2026 the clock shows at the visit
    int gold; // what the visit pays
};

// A player moving the clock: each calendar date pays its weekday's gold once, and a date
// at or before the last grant pays nothing.
const ClockMove kClockMoves[] = {
    {"sunday", 6, 150000},
    {"back_a_day_to_saturday", 5, 0},
    {"forward_to_sunday_again", 6, 0},
    {"back_a_week", -1, 0},
    {"forward_a_day_to_monday", 7, 100000},
    {"the_same_monday_twice", 7, 0},
    {"back_a_day_to_sunday", 6, 0},
    {"forward_a_day_to_tuesday", 8, 100000},
    {"a_week_later_the_same_weekday", 15, 100000},
};

// The rows form one sequence, each relying on the grants before it. Days 6, 7, 8 and 15 pay,
// taking the wallet from 1,000 to 451,000. Day 15 is a Tuesday like day 8, with no visit between
// to clear the flag, so the date must decide and not the flag.
TEST_F(Weekly, MovingTheClockPaysEachCalendarDateOnce) {
    int expected = 1000;
    for (const ClockMove& m : kClockMoves) {
        Visit(Monday() + days{m.day});
        expected += m.gold;
        EXPECT_EQ(Stored("NewAllGold"), expected) << m.name;
        EXPECT_EQ(Shown(kWeekly), m.gold > 0) << m.name;
        EXPECT_EQ(TextAt("DailyRewards/WeeklyRewardPanel/Frame/Body/Amount/Text"),
                  std::to_string(m.gold) + " COINS")
            << m.name;
    }
}

TEST_F(Weekly, ASaveWithoutTheGrantsDateFollowsTodaysFlag) {
    for (const char* day : {"Mon", "Tue"}) { // Monday's gold taken before the date was kept
        Prefs::SetInt(day, std::string(day) == "Mon" ? 1 : 0);
    }
    Visit(Monday());
    EXPECT_EQ(Stored("NewAllGold"), 1000);
    // Tuesday's flag is 0, so this visit pays, and it also stores the grant's date, which the
    // third visit then meets.
    Visit(Monday() + days{1});
    EXPECT_EQ(Stored("NewAllGold"), 1000 + 100000);
    EXPECT_EQ(Prefs::GetString("WeeklyRewardDate", ""), DateText::Format(Monday() + days{1}));
    Visit(Monday() + days{1} + hours{1});
    EXPECT_EQ(Stored("NewAllGold"), 1000 + 100000);
}

TEST_F(Weekly, CollectClosesThePanel) {
    Visit(Monday());
    ASSERT_TRUE(Shown(kWeekly));
    Click("DailyRewards/WeeklyRewardPanel/Frame/Body/Collect");
    EXPECT_FALSE(Shown(kWeekly));
    EXPECT_EQ(Stored("NewAllGold"), 101000); // the gold came when the scene started
}

} // namespace
} // namespace gild::test
