// The fortune wheel: its content refused with the file, entry and reason; a free spin that
// lands on its target and pays that sector into the credit; the cooldown, stored when the
// prize is paid, surviving a restart; an unusable stored date freeing the spin.

#include "casino/FortuneWheel.h"

#include "casino/FortuneWheelConfig.h"
#include "casino/TimerForSpin.h"
#include "engine/GameData.h"
#include "engine/Node.h"
#include "engine/RoundInPlay.h"
#include "engine/Scenes.h"
#include "engine/ui/Text.h"
#include "platform/HouseAdNetwork.h"
#include "platform/Prefs.h"
#include "shell/DateText.h"
#include "support/GameFixture.h"

#include <gmock/gmock.h>

namespace gild::test {
namespace {

using ::testing::HasSubstr;
using Vorantis::FortuneWheel;
using Vorantis::FortuneWheelConfig;
using Vorantis::FortuneWheelContent;

// A broken content text and the complaint it must cause. The message is built as file, entry and
// reason, for example "wheel.json: prizes[1]: is negative", so an editor of the content can find
// the place.
struct RefusedCase {
    const char* name;
    const char* json;
    const char* entry;
    const char* reason;
};

// Apart from the first row, each text is meant to fail for the one thing its row names, which is
// why the others carry a full list of nine entries where the list is not the point. In the first
// row the zeros also point at no sector, yet the empty prize list is what must be reported. A list
// that the spin does not draw from is still checked for sectors that do not exist.
const RefusedCase kRefused[] = {
    {"no_prizes", R"({"prizes": [], "lowArray": [0,0,0,0,0,0,0,0,0]})", "prizes", "is empty"},
    {"negative_prize", R"({"prizes": [100, -5], "lowArray": [0,0,0,0,0,0,0,0,0]})", "prizes[1]",
     "is negative"},
    {"prize_not_a_number", R"({"prizes": [100, "lots"], "lowArray": [0,0,0,0,0,0,0,0,0]})",
     "prizes[1]", "not a whole number"},
    {"missing_sector", R"({"prizes": [1,2,3], "lowArray": [0,1,2,3,0,0,0,0,0]})", "lowArray[3]",
     "sector 3, which does not exist"},
    {"negative_sector", R"({"prizes": [1,2,3], "lowArray": [0,1,2,-1,0,0,0,0,0]})", "lowArray[3]",
     "is negative"},
    {"short_low_list", R"({"prizes": [1,2,3], "lowArray": [0,1,2]})", "lowArray",
     "has 3 entries; a spin draws from 9"},
    {"short_high_list", R"({"prizes": [1,2], "highreward": true, "lowreward": false,
                            "highArray": [0]})",
     "highArray", "has 1 entries; a spin draws from 3"},
    {"bad_sector_in_unused_list",
     R"({"prizes": [1,2], "lowArray": [0,0,0,0,0,0,0,0,0], "highArray": [5]})", "highArray[0]",
     "sector 5"},
    {"too_few_lights", R"({"prizes": [1], "lowArray": [0,0,0,0,0,0,0,0,0], "lights": 3})", "lights",
     "below 7"},
    {"not_json", R"({"prizes": [1,)", "(file)", "not readable JSON"},
};

class RefusedContent : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedContent, NamesTheFileTheEntryAndTheReason) {
    std::string error;
    // The name is passed in only to appear in the message; the text itself comes from the table.
    EXPECT_FALSE(FortuneWheelContent::Parse(GetParam().json, "wheel.json", error));
    EXPECT_THAT(error, HasSubstr(std::string("wheel.json: ") + GetParam().entry + ": "));
    EXPECT_THAT(error, HasSubstr(GetParam().reason));
}

INSTANTIATE_TEST_SUITE_P(Content, RefusedContent, ::testing::ValuesIn(kRefused),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(FortuneWheelContent, TheShippedTablePaysItsTargetListsMean) {
    std::string error;
    const auto c = FortuneWheelContent::Load(GameData::Content("fortune_wheel.json"), error);
    ASSERT_TRUE(c) << error;
    double sum = 0;
    // Each of the nine entries is equally likely, so a sector listed more often weighs more. With
    // prizes 100 and 400, six entries for the first and three for the second give (600 + 1,200) /
    // 9 = 200.
    for (size_t i = 0; i < 9; ++i) {
        sum += c->prizes[static_cast<size_t>(c->lowArray[i])];
    }
    EXPECT_DOUBLE_EQ(c->ExpectedPrize(), sum / 9);
    EXPECT_EQ(FortuneWheelConfig::GetValueFormated(12500), "12,500");
}

// Fixture of the scene tests. They run at a fixed date with a credit of 1,000, so countdown texts
// can be compared exactly and a prize shows as the rise above 1,000.
class FortuneWheelScene : public GameFixture {
protected:
    void SetUp() override {
        // Set before the base set-up, so nothing it starts can see the real time.
        GameClock::Set(DateText::Parse("12/25/2026 12:00:00"));
        GameFixture::SetUp();
    }
    void TearDown() override {
        // The clock is shared by the whole process. It goes back to normal only after the game is
        // torn down, so the game never sees the date jump.
        GameFixture::TearDown();
        GameClock::Reset();
    }
    void BeforeOpen() override { Prefs::SetInt("Credit", 1000); }
    void Open() {
        LoadScene("FortuneWheel");
        RunFrames(3);
    }
    // Looked up at each call, because a pointer kept over a Restart would belong to the scene
    // before it.
    FortuneWheel* wheel() { return FortuneWheel::_instance; }
    std::string Timer() { return At("Canvas/Panel/Timer")->Get<Text>()->text(); }
    std::string Selected() { return At("Canvas/Panel/Selected")->Get<Text>()->text(); }
    bool SpinShown() { return At("Canvas/Panel/Spin")->activeInHierarchy(); }
    void SpinAndWait() {
        Click("Canvas/Panel/Spin");
        // Without this check, a click that did nothing would satisfy the wait below at once.
        ASSERT_TRUE(wheel()->spinning);
        ASSERT_TRUE(RunUntil([this] { return !wheel()->spinning; }, 15));
    }
};

TEST_F(FortuneWheelScene, TheFirstSpinIsFreeAndPaysTheSectorUnderThePointer) {
    Open();
    EXPECT_EQ(Timer(), "SPIN");
    EXPECT_TRUE(SpinShown());
    SpinAndWait();
    // The draw is random, so the expected prize is looked up from the sector the wheel chose.
    const int target = wheel()->targetToStopOn;
    const int prize = FortuneWheelConfig::Instance()->prizes[static_cast<size_t>(target)];
    EXPECT_EQ(Prefs::GetInt("Credit", -1), 1000 + prize) << "sector " << target;
    EXPECT_EQ(At("Canvas/Header/Credit/Value")->Get<Text>()->text(),
              FortuneWheelConfig::GetValueFormated(1000 + prize));
    // The sector stands under the pointer at the top.
    const float angle = wheel()->wheelToRotate->localAngle();
    // The wheel may have made several full turns, so only the remainder counts. With sectors of 30
    // degrees, target 4 and an angle of 1,560, the sum is 1,560 - 120 + 720 = 2,160, which is six
    // full turns and leaves 0. Adding 720 keeps the value positive for small negative angles,
    // since fmod keeps the sign of its first argument.
    EXPECT_NEAR(
        std::fmod(angle - wheel()->anglePerReward * static_cast<float>(target) + 720.0f, 360.0f),
        0.0f, 0.01f);
    EXPECT_EQ(Prefs::GetInt("First_Spin", 0), 1);
    // Still the time set in SetUp although the wheel turned for a while: the clock moves only when
    // a test advances it.
    EXPECT_EQ(Prefs::GetString("TIMER_KEY", ""), "12/25/2026 12:00:00") << "stored with the prize";
    EXPECT_FALSE(SpinShown());
    // The full 300 seconds show as 4:59, one second less than what is left, and the other
    // countdown texts follow the same pattern.
    EXPECT_EQ(Timer(), "0:04:59") << "the countdown runs from the prize on";
    EXPECT_EQ(Selected(), "+" + FortuneWheelConfig::GetValueFormated(prize));
    RunFor(10);
    EXPECT_EQ(Selected(), "+" + FortuneWheelConfig::GetValueFormated(prize))
        << "the prize paid stays in view until the next spin";
}

TEST_F(FortuneWheelScene, ASecondSpinWaitsForTheCooldownWhichSurvivesARestart) {
    Open();
    SpinAndWait();
    // The button is hidden by now, so the handler is called directly: it must refuse by itself and
    // not rely on the button being gone.
    wheel()->onClickSpinNow();
    EXPECT_FALSE(wheel()->spinning) << "refused while cooling down";
    // 300 - 60 leaves 240 seconds, shown as 0:03:59.
    GameClock::Advance(std::chrono::seconds(60));
    RunFrames(2);
    EXPECT_EQ(Timer(), "0:03:59");

    Restart();
    Open();
    EXPECT_EQ(Timer(), "0:03:59") << "the countdown goes on after a restart";
    EXPECT_FALSE(SpinShown());
    // Together with the 60 seconds before the restart this makes the full 300. A restart that
    // began the cooldown anew would still show a countdown here.
    GameClock::Advance(std::chrono::seconds(240));
    RunFrames(2);
    EXPECT_EQ(Timer(), "SPIN");
    EXPECT_TRUE(SpinShown());
    SpinAndWait();
    EXPECT_GT(Prefs::GetInt("Credit", -1), 1000);
}

TEST_F(FortuneWheelScene, AnUnusableStoredDateFreesTheSpin) {
    // With the first spin marked as made, the wheel can only be free because the date was given
    // up, not because the first spin costs nothing.
    Prefs::SetInt("First_Spin", 1);
    Prefs::SetString("TIMER_KEY", "not a date");
    Open();
    EXPECT_EQ(Timer(), "SPIN");
    EXPECT_TRUE(SpinShown());
}

TEST_F(FortuneWheelScene, TheBackKeyGoesHomeButNotDuringASpin) {
    Open();
    Click("Canvas/Panel/Spin");
    Key("Escape");
    RunFrames(2);
    EXPECT_EQ(Scenes::Active().name, "FortuneWheel");
    // The refused key must not stop the spin, which still runs to its end; only then does the same
    // key lead home.
    ASSERT_TRUE(RunUntil([this] { return !wheel()->spinning; }, 15));
    Key("Escape");
    RunFrames(2);
    EXPECT_EQ(Scenes::Active().name, "Home");
}

struct StoredStartCase {
    const char* name;
    const char* stored; // "TIMER_KEY" as found, the clock at 12/25/2026 12:00:00
    const char* timer;  // what the wheel shows on opening
};
// A start one minute back leaves four minutes. A start in the future counts as now, so a clock
// that was set back costs five minutes at most and not a day or thousands of years. A text that is
// no date frees the spin.
const StoredStartCase kStoredStarts[] = {
    {"a_minute_ago", "12/25/2026 11:59:00", "0:03:59"},
    {"a_day_ahead", "12/26/2026 12:00:00", "0:04:59"},
    {"far_future", "12/31/9999 23:59:59", "0:04:59"},
    {"unreadable", "31/12/2026 25:61:00", "SPIN"},
};

class FortuneWheelStoredStart : public FortuneWheelScene,
                                public ::testing::WithParamInterface<StoredStartCase> {};

TEST_P(FortuneWheelStoredStart, NoStoredStartLocksTheWheelBeyondItsFiveMinutes) {
    Prefs::SetInt("First_Spin", 1);
    Prefs::SetString("TIMER_KEY", GetParam().stored);
    Open();
    EXPECT_EQ(Timer(), GetParam().timer);
    // The longest wait that any row allows. For the unreadable date the wheel is free already and
    // has to stay so.
    GameClock::Advance(std::chrono::seconds(300));
    RunFrames(2);
    EXPECT_EQ(Timer(), "SPIN") << "free at the latest 5 minutes after opening";
    EXPECT_TRUE(SpinShown());
    // The button being visible is not enough: the spin must also be accepted and pay.
    SpinAndWait();
    EXPECT_GT(Prefs::GetInt("Credit", -1), 1000);
}

INSTANTIATE_TEST_SUITE_P(Starts, FortuneWheelStoredStart, ::testing::ValuesIn(kStoredStarts),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(FortuneWheelScene, AKillDuringTheFirstSpinLeavesItFree) {
    Open();
    Click("Canvas/Panel/Spin");
    // One second is well inside a spin, and the check below makes sure of it.
    RunFor(1);
    ASSERT_TRUE(wheel()->spinning);
    // What a kill now leaves on disk: no first spin made, no cooldown, no prize.
    EXPECT_THAT(StoredOnDisk("First_Spin"), ::testing::AnyOf(std::nullopt, 0.0));
    // Read from the disk and not from memory, since only what is written there outlives a kill.
    EXPECT_EQ(StoredOnDisk("Credit"), 1000);
    Restart(); // and a quit now alike
    Open();
    EXPECT_EQ(Timer(), "SPIN");
    EXPECT_TRUE(SpinShown());
    EXPECT_EQ(Prefs::GetInt("Credit", -1), 1000);
}

TEST_F(FortuneWheelScene, AKillRightAfterThePrizeFindsThePrizeTheFlagAndTheCooldownStored) {
    Open();
    SpinAndWait();
    const int prize =
        FortuneWheelConfig::Instance()->prizes[static_cast<size_t>(wheel()->targetToStopOn)];
    // Checked before Restart, so a save made on the way out cannot hide a value that was not
    // written with the prize.
    EXPECT_EQ(StoredOnDisk("First_Spin"), 1);
    EXPECT_EQ(StoredOnDisk("Credit"), 1000 + prize);
    Restart();
    Open();
    // The date is the one stored with the prize; opening the scene again must not renew it.
    EXPECT_EQ(Prefs::GetString("TIMER_KEY", ""), "12/25/2026 12:00:00");
    EXPECT_EQ(Timer(), "0:04:59");
    EXPECT_FALSE(SpinShown());
}

TEST_F(FortuneWheelScene, NoWayOutLeavesASpinHalfWay) {
    HouseAdDef def;
    // The banner arrives after 0.1 seconds, so the 0.3 seconds run after opening are enough for it
    // to be there to click.
    def.latency = 0.1;
    def.creatives = {{"economy/ad_casino", "economy/banner_casino", "Home", "Home.", 1}};
    // Declared before the banner, so it also outlives it.
    HouseAdNetwork net(def);
    auto banner = net.CreateBanner("unit", AdPlace::Bottom);
    banner->Load();
    Open();
    RunFor(0.3);
    Click("Canvas/Panel/Spin");
    ASSERT_TRUE(RoundInPlay::Any());
    // Three ways out are tried in one spin: the banner, the back button and the back key.
    Click("HouseBanners/Banner");
    Click("Canvas/Header/Back");
    Key("Escape");
    RunFrames(2);
    EXPECT_EQ(Scenes::Active().name, "FortuneWheel");
    // Waits for the round and not for the wheel, because the round in play is what holds the exits
    // shut.
    ASSERT_TRUE(RunUntil([] { return !RoundInPlay::Any(); }, 15));
    // Checked again after the round, so that a refused exit is not merely put off and carried out
    // when the spin ends.
    EXPECT_EQ(Scenes::Active().name, "FortuneWheel");
    EXPECT_GT(Prefs::GetInt("Credit", -1), 1000) << "the spin paid its prize";
    banner->Destroy();
}

} // namespace
} // namespace gild::test
