// The town: the first visit, buying buildings and their income, the closing panel, the
// away coins, and the display of amounts.

#include "EconomyFixture.h"
#include "engine/Time.h"

#include <optional>

namespace gild::test {
namespace {

// The shipped rates of content/economy.json.
constexpr int kRate0 = 10;
// Added to kRate0 this gives 130 a second, the rate behind the away offers of the tests with two
// buildings.
constexpr int kRate1 = 120;
constexpr int kRate2 = 450;

// Shared helpers for the town scene; TownPrice and TownAway derive from it to add their
// parameters.
class Town : public EconomyFixture {
protected:
    TownManager* Manager() { return At("TownManager")->Get<TownManager>(); }
    // Gives -1 when no credit was ever stored, which is how the first-visit test tells a displayed
    // default from a saved amount.
    int Credit() { return Stored("Credit"); }
};

TEST_F(Town, TheFirstVisitEverShowsTheTownsDefaultCreditAndTheFirstPanelOnly) {
    Open("Town");
    EXPECT_EQ(TextAt("Canvas/Top/Wallet/Amount"), "1000");
    EXPECT_TRUE(Shown("Canvas/Panels/Panel0"));
    for (const char* other : {"Canvas/Panels/Panel1", "Canvas/Panels/Panel4", "Canvas/AwayPanel"}) {
        EXPECT_FALSE(Shown(other)) << other;
    }
    EXPECT_FALSE(Shown("Canvas/Plots/Plot0/Building"));
    EXPECT_EQ(TextAt("Canvas/Top/Income/Amount"), "0 / sec");
    // Three seconds would be enough for several payments, so an income of zero must not cause a
    // write either.
    RunFor(3);
    EXPECT_EQ(Credit(), -1) << "nothing is stored before the town earns or spends";
}

TEST_F(Town, BuyingTheFirstBuildingStoresItAndItEarnsItsRateEverySecond) {
    Open("Town");
    // The saved time is a float, so both bounds are rounded to float as well; against the double
    // clock, rounding alone could push the value outside them.
    const float before = static_cast<float>(Time::Now());
    Click("Canvas/Panels/Panel0/Build");
    const float after = static_cast<float>(Time::Now());
    EXPECT_EQ(Stored("Panels"), 1);
    // The fallback of -1 lies below any engine time, so a missing entry fails the lower bound.
    const float bought = Prefs::GetFloat("LastCollectedTime0", -1);
    EXPECT_GE(bought, before);
    EXPECT_LE(bought, after);
    EXPECT_EQ(Credit(), 1000); // building 0 is free
    EXPECT_TRUE(Shown("Canvas/Panels/Panel1"));
    EXPECT_FALSE(Shown("Canvas/Panels/Panel0"));
    EXPECT_EQ(TextAt("Canvas/Top/Income/Amount"), "10 / sec");

    // The panels and the income total change with the click, but the building itself may take up
    // to 1.5 s to appear.
    ASSERT_TRUE(RunUntil([&] { return Shown("Canvas/Plots/Plot0/Building"); }, 1.5));
    // From the moment it stands, every second adds the rate, stored and shown.
    int last = Credit();
    for (int second = 1; second <= 3; ++second) {
        // Waits for a change rather than a fixed time, so the checks run right after a payment:
        // 1010, 1020, then 1030.
        ASSERT_TRUE(RunUntil([&] { return Credit() != last; }, 1.2)) << second;
        EXPECT_EQ(Credit(), last + kRate0);
        last = Credit();
        EXPECT_EQ(TextAt("Canvas/Top/Wallet/Amount"), std::to_string(last));
        EXPECT_EQ(TextAt("Canvas/Plots/Plot0/Income"), "+10");
    }
    // The wait starts just after a payment and is shorter than the one-second period, so any
    // change here would be an extra one.
    EXPECT_FALSE(RunUntil([&] { return Credit() != last; }, 0.9)) << "one payment a second";
}

struct PriceCase {
    const char* name;
    int credit;
    bool bought;
};

// The two cases sit on either side of the limit: 249999 is refused and stays untouched, while
// 250000 is enough and leaves exactly 0.
const PriceCase kPrices[] = {
    {"short_by_one", 249999, false},
    {"exactly_the_price", 250000, true},
};

class TownPrice : public Town, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(TownPrice, TheSecondBuildingNeedsItsPriceInCredit) {
    Prefs::SetInt("Credit", GetParam().credit);
    Prefs::SetInt("Panels", 1);
    TownManager::newSession = 1; // no away coins in the way
    Open("Town");
    Click("Canvas/Panels/Panel1/Build");
    // Both outcomes replace the offer: a purchase moves on to Panel2, and a refusal shows Panel4
    // without touching the credit or the building count.
    if (GetParam().bought) {
        EXPECT_EQ(Credit(), 0);
        EXPECT_EQ(Stored("Panels"), 2);
        EXPECT_TRUE(Shown("Canvas/Panels/Panel2"));
        EXPECT_FALSE(Shown("Canvas/Panels/Panel4"));
    } else {
        EXPECT_EQ(Credit(), GetParam().credit);
        EXPECT_EQ(Stored("Panels"), 1);
        EXPECT_TRUE(Shown("Canvas/Panels/Panel4"));
        EXPECT_FALSE(Shown("Canvas/Panels/Panel1"));
    }
}

INSTANTIATE_TEST_SUITE_P(Credit, TownPrice, ::testing::ValuesIn(kPrices),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(Town, TheTotalIncomeCountsEachBuiltBuildingOnce) {
    Prefs::SetInt("Credit", 5000000);
    Prefs::SetInt("Panels", 2);
    TownManager::newSession = 1;
    Open("Town");
    // The total goes from 10 + 120 = 130 to 580 once the third building adds its 450.
    EXPECT_EQ(TextAt("Canvas/Top/Income/Amount"), std::to_string(kRate0 + kRate1) + " / sec");
    Click("Canvas/Panels/Panel2/Build");
    EXPECT_EQ(TextAt("Canvas/Top/Income/Amount"),
              std::to_string(kRate0 + kRate1 + kRate2) + " / sec");
    // The third building costs 1000000. The exact match also requires that no income has been paid
    // since the scene opened.
    EXPECT_EQ(Credit(), 4000000);
}

// The limits are inclusive, so equal ones demand an exact offer. The second case does that: 200000
// s away are cut to one day, 86400 s at 130 a second, which makes 11232000.
struct AwayCase {
    const char* name;
    int newSession;
    float storedTime; // "LastCollectedTime0" and "1"
    int low, high;    // the offer, inclusive
};

// The clock of the stored times is the engine clock: a time ahead of it is an earlier
// run's (adds nothing); a time 200000 s behind it is more than a day away.
const AwayCase kAway[] = {
    {"first_visit_of_a_run", 0, 1.0e7f, 5000, 6999},
    {"later_visit_a_day_and_more_away", 1, -200000.0f, 86400 * (kRate0 + kRate1),
     86400 * (kRate0 + kRate1)},
};

class TownAway : public Town, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(TownAway, TwoBuildingsOfferTheirAwayCoinsAndCollectPaysThem) {
    const AwayCase& c = GetParam();
    TownManager::newSession = c.newSession;
    Prefs::SetInt("Credit", 100);
    Prefs::SetInt("Panels", 2);
    Prefs::SetFloat("LastCollectedTime0", c.storedTime);
    Prefs::SetFloat("LastCollectedTime1", c.storedTime);
    Open("Town");
    ASSERT_TRUE(Shown("Canvas/AwayPanel"));
    const float offer = Manager()->coinGeneratedWhileAway;
    // Both limits convert to float without loss, since whole numbers up to 16777216 are exact in a
    // float.
    EXPECT_GE(offer, static_cast<float>(c.low));
    EXPECT_LE(offer, static_cast<float>(c.high));
    EXPECT_EQ(TextAt("Canvas/AwayPanel/Frame/Body/Amount/Text"), TownManager::FormatCoins(offer));
    EXPECT_EQ(TownManager::newSession, 1);
    // Opening the town must pull the saved time back to the present. The first case is the one
    // that tests this, as its stored time lies far ahead of the engine clock.
    EXPECT_LE(Prefs::GetFloat("LastCollectedTime1", -1), static_cast<float>(Time::Now()));

    Click("Canvas/AwayPanel/Frame/Body/Collect");
    // Any fraction of the offer is dropped when it is added to the 100 already held.
    EXPECT_EQ(Credit(), 100 + static_cast<int>(offer));
    EXPECT_FALSE(Shown("Canvas/AwayPanel"));
}

INSTANTIATE_TEST_SUITE_P(Visits, TownAway, ::testing::ValuesIn(kAway),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(Town, AVisitLaterInTheRunPaysTheGameTimeSpentElsewhere) {
    Prefs::SetInt("Panels", 2);
    Open("Town"); // the first visit of the run: the random offer
    Click("Canvas/AwayPanel/Frame/Body/Collect");
    const int credit = Credit();
    LoadScene("CoinShop");
    RunFor(60);
    Open("Town");
    const float offer = Manager()->coinGeneratedWhileAway;
    // 60 s at 130 a second make 7800. The tolerance of 65 is half a second of income, for the game
    // time that passes around the scene changes.
    EXPECT_NEAR(offer, 60.0f * (kRate0 + kRate1), 0.5f * (kRate0 + kRate1));
    Click("Canvas/AwayPanel/Frame/Body/Collect");
    EXPECT_EQ(Credit(), credit + static_cast<int>(offer));
}

// --- each second is paid once ----------------------------------------------------------

class TownClock : public Town {
protected:
    /// The first visit of the run with two buildings: the random offer taken.
    void FirstVisit() {
        Prefs::SetInt("Panels", 2);
        Open("Town");
        Click("Canvas/AwayPanel/Frame/Body/Collect");
    }
    float Offer() { return Manager()->coinGeneratedWhileAway; }
    static constexpr float kPerSecond = kRate0 + kRate1;
    static constexpr float kOneFrame = static_cast<float>(kFrame) * kPerSecond;
};

TEST_F(TownClock, AVisitAfterOneInTheTownOffersOnlyTheTimeAway) {
    FirstVisit();
    const int before = Credit();
    RunFor(60);
    // About 60 payments of both buildings were made while the town was open...
    EXPECT_NEAR(Credit() - before, 60 * kPerSecond, kPerSecond);
    LoadScene("CoinShop");
    RunFor(5);
    Open("Town");
    // ...and none of them comes back as time away: the offer is the 5 s spent in the shop.
    EXPECT_NEAR(Offer(), 5 * kPerSecond, 2 * kOneFrame);
    Click("Canvas/AwayPanel/Frame/Body/Collect");

    // A visit straight after leaving offers nothing at all.
    LoadScene("CoinShop");
    Open("Town");
    EXPECT_LE(Offer(), 2 * kOneFrame);
}

struct EarlierRunCase {
    const char* name;
    double intoTheRun; // engine clock when the town opens
    float reading;     // "LastCollectedTime0..2" as an earlier run left them
};

// An earlier run's clock started with its own process: its readings can lie behind this
// run's clock (5 s met 66 s in), ahead of it, or a day and more behind it.
const EarlierRunCase kEarlierRuns[] = {
    {"behind_the_clock", 66, 5.0f},
    {"ahead_of_the_clock", 1, 1.0e7f},
    {"more_than_a_day_behind", 1, -200000.0f},
};

class TownEarlierRun : public Town, public ::testing::WithParamInterface<EarlierRunCase> {};

TEST_P(TownEarlierRun, AReadingOfAnEarlierRunAddsNothingToTheFirstVisitAmount) {
    const EarlierRunCase& c = GetParam();
    Prefs::SetInt("Panels", 3);
    for (int i = 0; i < 3; ++i) {
        Prefs::SetFloat("LastCollectedTime" + std::to_string(i), c.reading);
    }
    LoadScene("CoinShop");
    RunFor(c.intoTheRun);
    Open("Town");
    EXPECT_GE(Manager()->coinGeneratedWhileAway, 10000.0f);
    EXPECT_LE(Manager()->coinGeneratedWhileAway, 11999.0f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(Prefs::GetFloat("LastCollectedTime" + std::to_string(i), -1),
                    static_cast<float>(Time::Now()), 0.1f)
            << "the town now holds this run's reading for building " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Readings, TownEarlierRun, ::testing::ValuesIn(kEarlierRuns),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(TownClock, LeavingStampsEveryBuildingOnDiskAtOnce) {
    FirstVisit();
    RunFor(10.5); // half a second after the last payment
    const double left = Time::Now();
    LoadScene("CoinShop");
    RunFrames(1); // the frame's writes reach the file; a kill now loses nothing
    for (const char* key : {"LastCollectedTime0", "LastCollectedTime1"}) {
        const std::optional<double> onDisk = StoredOnDisk(key);
        ASSERT_TRUE(onDisk.has_value()) << key;
        EXPECT_NEAR(*onDisk, left, 2 * kFrame) << key;
    }
}

struct FormatCase {
    float coins;
    const char* text;
};

// Amounts are cut, not rounded: 999.9 shows as 999 and 1999999 as 1M. The switch to millions comes
// at exactly 1000000, and the largest case lies just under the limit of a 32-bit int.
TEST(TownFormat, MillionsShowAsWholeMillionsAndSmallerAmountsAsPlainDigits) {
    const FormatCase cases[] = {
        {0, "0"},        {999.9f, "999"},   {999999, "999999"},  {1000000, "1M"},
        {1999999, "1M"}, {10000000, "10M"}, {2.147e9f, "2147M"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(TownManager::FormatCoins(c.coins), c.text) << c.coins;
    }
}

} // namespace
} // namespace gild::test
