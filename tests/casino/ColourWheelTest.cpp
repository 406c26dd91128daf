// The colour wheel from bet to payout: the needle settles each round once, from the bet the
// round took; rounds never overlap; the balance must cover the bet.

#include "CasinoFixture.h"
#include "casino/NeedleCollider.h"
#include "casino/Spinner.h"
#include "casino/WheelLayout.h"
#include "engine/Presentation.h"
#include "engine/input/Input.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/ui/Text.h"

#include <gmock/gmock.h>

namespace gild::test {
namespace {

// Plays the colour wheel in the hub scene, from the chosen colour and the bet to the needle's
// reading and the payout. Reset takes the bet and starts the round, the wheel comes to rest, and
// the needle marks the round settled in the class-wide NeedleCollider::onetime, which
// RunUntilSettled waits for. The payout table steers the wheel with LandOn, while one test lets a
// spin run freely and works out the expected pay from the segment read. The remaining tests cover
// starts that are refused and what the panels show.
const char* kTable = "Canvas/ColourWheel/Table";

class ColourWheel : public CasinoFixture {
protected:
    Spinner* wheel() { return At("WheelWorld/Wheel")->Get<Spinner>(); }
    NeedleCollider* needle() { return At("WheelWorld/Needle")->Get<NeedleCollider>(); }
    void Bet(const std::string& amount) { GameManager::instance->inputField->SetText(amount); }
    // The first click opens the colour panel that the second one clicks in, so the bet panel has
    // to be showing: a colour cannot be chosen this way during a round.
    void Choose(const std::string& colour) {
        Click(std::string(kTable) + "/BetSelectionPanel/ChooseColour");
        Click(std::string(kTable) + "/ColorSelectionPanel/" + colour);
    }
    /// Turns a started round's wheel so that it comes to rest, within a step or two, with
    /// the needle over the middle of the first segment named `segment`.
    void LandOn(const std::string& segment) {
        const WheelLayout& layout = WheelLayout::Get();
        for (size_t i = 0; i < layout.segments.size(); ++i) {
            if (layout.segments[i].name == segment) {
                // Half the width past the start, so the needle stays clear of the borders: a
                // segment starting at 30 and 20 wide has its middle at 40, and the wheel is then
                // set to about 90 - 40 = 50.
                const float mid = layout.StartAngle(i) + layout.segments[i].degrees / 2;
                Spinner* s = wheel();
                s->round1 = true;
                s->multiplier = 0.05f;
                s->reducer = 0.1f;
                s->SetAngle(90 - mid + 0.05f);
                return;
            }
        }
        // FAIL leaves this helper but not the calling test, which would go on with an unsteered
        // spin.
        FAIL() << "no segment " << segment;
    }
    // The flag is class-wide and outlives a scene, so this relies on CasinoFixture::SetUp clearing
    // it; otherwise a round settled in one test would count for the next.
    bool Settled() { return NeedleCollider::onetime == 1; }
    void RunUntilSettled() {
        ASSERT_TRUE(RunUntil([this] { return Settled(); }, 60));
    }
};

struct PayCase {
    const char* name;
    const char* colour; // "" = none chosen
    const char* segment;
    const char* bet;
    // Net of the stake: 1000 on segment 5 takes 1000 and pays 5000, so 4000, while the win screen
    // shows the full 5,000.
    int change; // of the balance over the round
    // Says which screen shows, not whether gold was gained: orange on 0 shows the win screen with
    // an amount of 0 and still costs the 1000 bet.
    bool wins;
    const char* amount; // on the win screen
};

const PayCase kPayCases[] = {
    {"green_on_5", "Green", "5", "1000", 4000, true, "5,000"},
    {"green_on_7", "Green", "7", "100", 600, true, "700"},
    {"orange_on_20_top_bet", "Orange", "20", "30000", 570000, true, "600,000"},
    {"orange_on_0_pays_nothing", "Orange", "0", "1000", -1000, true, "0"},
    {"red_on_10", "Red", "10", "200", 1800, true, "2,000"},
    {"red_on_3_loses", "Red", "3", "1000", -1000, false, ""},
    {"no_colour_loses", "", "10", "1000", -1000, false, ""},
};

class WheelPays : public ColourWheel, public ::testing::WithParamInterface<PayCase> {};

TEST_P(WheelPays, OnceFromTheBetOfTheRound) {
    const PayCase& c = GetParam();
    OpenCasino(1);
    if (*c.colour) {
        Choose(c.colour);
    }
    Bet(c.bet);
    // Read before Reset, which takes the bet, so the difference at the end holds both the charge
    // and the payout.
    const int before = Gold();
    ASSERT_TRUE(wheel()->Reset());
    Bet("30000"); // a field changed mid-round does not change what the round pays
    LandOn(c.segment);
    RunUntilSettled();
    EXPECT_EQ(needle()->lastSegment, c.segment);
    RunFor(3.0); // resting on the segment pays nothing more
    EXPECT_EQ(Gold(), before + c.change);
    EXPECT_EQ(Active("Canvas/ColourWheel/Table/WinScreen"), c.wins);
    EXPECT_EQ(Active("Canvas/ColourWheel/Table/LoseScreen"), !c.wins);
    if (c.wins) {
        EXPECT_EQ(needle()->scoretext->text(), c.amount);
    }
}

INSTANTIATE_TEST_SUITE_P(Rounds, WheelPays, ::testing::ValuesIn(kPayCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ColourWheel, ARealSpinIsReadByTheNeedleAndPaidByTheRules) {
    OpenCasino(1);
    Choose("White");
    Bet("1000");
    const int before = Gold();
    Click(std::string(kTable) + "/BetSelectionPanel/Spin");
    EXPECT_EQ(Gold(), before - 1000);
    // The first spin of the visit: the needle's trigger stays off until the wheel stops.
    RunFor(2.0);
    EXPECT_FALSE(needle()->cd->enabled());
    EXPECT_FALSE(wheel()->resting());
    RunUntilSettled();
    EXPECT_TRUE(needle()->cd->enabled());
    EXPECT_TRUE(wheel()->resting());
    const std::string& seg = needle()->lastSegment;
    // The segment is not known in advance, so the expected pay comes from the rules: if White wins
    // on a segment worth 10, 10000 is paid and the balance ends 9000 up.
    const int paid = WinsOn("White", seg) ? SegmentMultiplier(seg) * 1000 : 0;
    EXPECT_EQ(Gold(), before - 1000 + paid);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Game1Bar", -1), 0.1f);
    // Closing the result brings the bet panel back.
    GameManager::instance->goldScrnToggle();
    RunFrames(2);
    EXPECT_TRUE(Active(std::string(kTable) + "/BetSelectionPanel"));
    EXPECT_TRUE(Active("Canvas/ColourWheel/Header/Nav"));
}

TEST_F(ColourWheel, ARoundWhileTheWheelTurnsIsIgnored) {
    OpenCasino(1);
    Bet("1000");
    const int before = Gold();
    ASSERT_TRUE(wheel()->Reset());
    RunFrames(5);
    EXPECT_TRUE(Active(std::string(kTable) + "/RoundCard")) << "the table says what is at stake";
    EXPECT_EQ(At(std::string(kTable) + "/RoundCard/Line")->Get<Text>()->text(),
              "No colour chosen · bet 1,000");
    // Reset, the quick bet and the Space key are the three ways to start tried here. One accepted
    // start would take a second bet, so the single charge below answers for all three.
    EXPECT_FALSE(wheel()->Reset());
    wheel()->AutoBet();
    Key("Space");
    EXPECT_EQ(Gold(), before - 1000);
}

TEST_F(ColourWheel, TheSpaceKeySpinsOncePerPressWhileTheWheelRests) {
    OpenCasino(1);
    Bet("500");
    const int before = Gold();
    Input& in = runtime().presentation().input();
    // Pressed without a release, so the 30 frames see one long press; a check for the key being
    // down, rather than newly pressed, could start more than once.
    in.QueueKey("Space", true);
    RunFrames(30); // held down
    EXPECT_EQ(Gold(), before - 500);
    // The release has to come first to make the next press a new one. That press finds the first
    // spin still going and must not charge another 500.
    in.QueueKey("Space", false);
    in.QueueKey("Space", true);
    in.QueueKey("Space", false);
    RunFrames(4);
    EXPECT_EQ(Gold(), before - 500);
}

class PoorWheel : public ColourWheel {
    void BeforeOpen() override {
        startGold = 500;
        ColourWheel::BeforeOpen();
    }
};

TEST_F(PoorWheel, ABetTheBalanceDoesNotCoverShowsTheShopAndStartsNothing) {
    OpenCasino(1);
    Bet("1000");
    EXPECT_FALSE(wheel()->Reset());
    EXPECT_TRUE(Active("Canvas/ShopPopUp"));
    EXPECT_TRUE(wheel()->resting());
    EXPECT_EQ(Gold(), 500);
    GameManager::instance->ShopPopUpToggle(false);
    Bet("500"); // the whole balance is fine
    EXPECT_TRUE(wheel()->Reset());
    EXPECT_EQ(Gold(), 0);
}

// 150 covers the lowest bet of 100 and the 150 typed below, but not the quick bet's 200, so the
// refusal can come from the quick bet's own amount alone.
class NearlyBrokeWheel : public ColourWheel {
    void BeforeOpen() override {
        startGold = 150;
        ColourWheel::BeforeOpen();
    }
};

TEST_F(NearlyBrokeWheel, TheQuickBetNeedsItsTwoHundred) {
    OpenCasino(1);
    Bet("150");
    wheel()->AutoBet();
    EXPECT_TRUE(Active("Canvas/ShopPopUp"));
    EXPECT_EQ(Gold(), 150);
    EXPECT_EQ(GameManager::instance->inputField->text(), "150") << "a refused quick bet";
    EXPECT_EQ(wheel()->CoinsSelected, 1000);
}

// ColorSelected is class-wide and survives the second scene load, so the new scene opens with Red
// showing. Choosing Blue must then switch off a colour that was not picked in this scene.
TEST_F(ColourWheel, AColourChosenOnAnEarlierVisitMakesWayForTheNext) {
    OpenCasino(1);
    Choose("Red");
    GameManager::instance->newleve(1);
    RunFrames(2);
    OpenCasino(1);
    const std::string show = std::string(kTable) + "/BetSelectionPanel/Colorshowpanel/";
    EXPECT_TRUE(Active(show + "Red"));
    Choose("Blue");
    for (const char* colour : {"Red", "Orange", "White", "Green", "Purple", "None"}) {
        EXPECT_FALSE(Active(show + colour)) << colour;
    }
    EXPECT_TRUE(Active(show + "Blue"));
    EXPECT_EQ(wheel()->PreColor, "Blue");
}

TEST_F(ColourWheel, TheQuickBetChargesTwoHundredOnce) {
    OpenCasino(1);
    const int before = Gold();
    wheel()->AutoBet();
    // Extra frames give a second charge time to show up before the balance is read.
    RunFrames(3);
    EXPECT_EQ(Gold(), before - 200);
    EXPECT_EQ(wheel()->CoinsSelected, 200);
    EXPECT_EQ(GameManager::instance->inputField->text(), "200");
}

TEST_F(ColourWheel, ABetOutsideTheRangeSaysSo) {
    OpenCasino(1);
    // The starting 100000 covers this easily, so the range is the one reason left to refuse it.
    Bet("50");
    const int before = Gold();
    EXPECT_FALSE(wheel()->Reset());
    EXPECT_TRUE(Active("Canvas/Notice"));
    EXPECT_EQ(At("Canvas/Notice/Text")->Get<Text>()->text(), "Bets are 100 to 30,000");
    EXPECT_EQ(Gold(), before);
}

TEST_F(ColourWheel, ChoosingAColourShowsItAndTheBanner) {
    OpenCasino(1);
    Choose("Purple");
    EXPECT_EQ(Spinner::ColorSelected, "Purple");
    EXPECT_TRUE(Active(std::string(kTable) + "/BetSelectionPanel/Colorshowpanel/Purple"));
    EXPECT_FALSE(Active(std::string(kTable) + "/BetSelectionPanel/Colorshowpanel/None"));
    EXPECT_EQ(At("Canvas/Banner/Text")->Get<Text>()->text(), "Purple Color Selected");
    Choose("Blue");
    EXPECT_FALSE(Active(std::string(kTable) + "/BetSelectionPanel/Colorshowpanel/Purple"));
    EXPECT_TRUE(Active(std::string(kTable) + "/BetSelectionPanel/Colorshowpanel/Blue"));
}

} // namespace
} // namespace gild::test
