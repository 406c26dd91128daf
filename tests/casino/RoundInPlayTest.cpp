// A round of a table game cannot be left half-way: from the charge to the stored payout the
// house banner's tap, the back key, the panel's way back and the casino's home all wait, and
// a quit during the round gives its bet back on disk. Each case starts the open game's
// round with the main key, as a player does, with no side called (so the payout is known:
// the colour wheel, the coin and the dice lose, the lucky spinner pays by its table).

#include "engine/RoundInPlay.h"

#include "CasinoFixture.h"
#include "casino/DiceDetector.h"
#include "casino/Game3Spinner.h"
#include "casino/Game4Manager.h"
#include "casino/SpinnerPayTable.h"
#include "engine/Scenes.h"
#include "platform/HouseAdNetwork.h"

namespace gild::test {
namespace {

struct GameCase {
    const char* name;
    int game; // 1 colour wheel, 2 coin flip, 3 dice, 4 lucky spinner
    int bet;  // what its bet field holds when it opens
};
const GameCase kGames[] = {
    {"colour_wheel", 1, 100}, {"coin_flip", 2, 100}, {"dice", 3, 1000}, {"lucky_spinner", 4, 100}};

class RoundInPlayTest : public CasinoFixture, public ::testing::WithParamInterface<GameCase> {
protected:
    void SetUp() override {
        DiceDetector::D1Value = DiceDetector::D2Value = DiceDetector::onetime = 0;
        CasinoFixture::SetUp();
        OpenCasino(GetParam().game);
        before_ = Gold();
        Key("Space");
        RunFrames(2);
    }
    /// What the round pays once it is over: the lucky spinner by its table, the others
    /// nothing (no side called).
    int64_t Payout() const {
        if (GetParam().game != 4) {
            return 0;
        }
        return SpinnerPayTable::Evaluate(Game4Spinner::holder1ImageIndex,
                                         Game4Spinner::holder2ImageIndex,
                                         Game4Spinner::holder3ImageIndex, Bet())
            .win;
    }
    void ExpectFinishedInTheCasino() {
        EXPECT_EQ(Scenes::Active().name, "Casino");
        ASSERT_TRUE(RunUntil([] { return !RoundInPlay::Any(); }, 30)) << "the round never ended";
        EXPECT_EQ(Gold(), before_ - Bet() + Payout()) << "the round played to its end";
        EXPECT_EQ(GameManager::gameopen, GetParam().game) << "still at its table";
    }
    static int Bet() { return GetParam().bet; }
    int before_ = 0;
};

TEST_P(RoundInPlayTest, TheMainKeyStartsARoundThatHoldsTheTable) {
    EXPECT_TRUE(RoundInPlay::Any());
    EXPECT_EQ(Gold(), before_ - Bet()) << "the bet in the field, charged at the start";
    Key("Space");
    RunFrames(2);
    EXPECT_EQ(Gold(), before_ - Bet()) << "a second press starts nothing while the round runs";
}

TEST_P(RoundInPlayTest, TheBackKeyAndTheWaysOutWaitForTheRound) {
    Key("Escape");
    RunFrames(2);
    EXPECT_EQ(GameManager::gameopen, GetParam().game);
    EXPECT_TRUE(Active("Canvas/Notice"));
    GameManager::instance->BackToGames(); // the panel's back button
    GameManager::instance->newleve(1);    // the casino's home
    RunFrames(2);
    ExpectFinishedInTheCasino();
}

TEST_P(RoundInPlayTest, ABannerTapWaitsForTheRound) {
    HouseAdDef def;
    def.fill = 1;
    def.latency = 0.1;
    def.creatives = {{"economy/ad_casino", "economy/banner_casino", "Home", "Home.", 1}};
    HouseAdNetwork net(def);
    auto banner = net.CreateBanner("unit", AdPlace::Bottom);
    banner->Load();
    RunFor(0.3);
    ASSERT_TRUE(Active("HouseBanners/Banner"));
    Click("HouseBanners/Banner");
    RunFrames(3);
    ExpectFinishedInTheCasino();
    banner->Destroy();
}

TEST_P(RoundInPlayTest, AQuitDuringTheRoundGivesTheBetBackOnDisk) {
    ASSERT_TRUE(RoundInPlay::Any());
    Restart();
    EXPECT_EQ(StoredOnDisk("NewAllGold"), before_) << "as if the round had never started";
    EXPECT_FALSE(RoundInPlay::Any());
}

TEST_P(RoundInPlayTest, AQuitAfterThePayoutKeepsIt) {
    ASSERT_TRUE(RunUntil([] { return !RoundInPlay::Any(); }, 30));
    Restart();
    EXPECT_EQ(StoredOnDisk("NewAllGold"), before_ - Bet() + Payout()) << "nothing paid twice";
}

INSTANTIATE_TEST_SUITE_P(Tables, RoundInPlayTest, ::testing::ValuesIn(kGames),
                         [](const auto& c) { return std::string(c.param.name); });

} // namespace
} // namespace gild::test
