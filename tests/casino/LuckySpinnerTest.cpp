// The lucky spinner: the pay table, a whole round through the handle, and the round-start
// rules (one round at a time, a covering balance, a bet in range).

#include "CasinoFixture.h"
#include "casino/Game4HandleController.h"
#include "casino/Game4Manager.h"
#include "casino/Game4Spinner.h"
#include "casino/SpinnerPayTable.h"

#include <algorithm>

namespace gild::test {
namespace {

// Tests the pay table on its own first, then whole rounds in the casino scene. A round starts from
// the handle or the quick bet, takes the bet at once, runs the reels for about four seconds and
// ends on a win or lose screen that stays until it is closed. The stops are random, so the round
// test reads the static stop indices afterwards and works out the expected payout with the same
// pay table. Refused starts are checked by what must stay the same: gold, reels and handle.
struct PayCase {
    int a, b, c;
    int bet;
    SpinnerPayTable::Kind kind;
    // The gross payout: the bet is taken at the pull and is not subtracted from this.
    int64_t win;
};

using Kind = SpinnerPayTable::Kind;
// Three of a kind pays by symbol: three 5s give 50 times the bet, three 0s give 3 times. A pair
// together with a 5 pays 30 times in whatever order, also when the 5s are the pair, as in 5, 5, 3.
// A pair without a 5 loses, and so does a lone 5 without a pair.
const PayCase kPayCases[] = {
    {5, 5, 5, 100, Kind::ThreeOfAKind, 5000},
    {5, 2, 2, 1000, Kind::PairWithFive, 30000},
    {5, 5, 3, 100, Kind::PairWithFive, 3000},
    {2, 5, 2, 100, Kind::PairWithFive, 3000},
    {2, 2, 3, 1000, Kind::Lose, 0},
    {0, 0, 0, 30000, Kind::ThreeOfAKind, 90000},
    {6, 6, 6, 100, Kind::ThreeOfAKind, 2000},
    {1, 2, 5, 100, Kind::Lose, 0},
    {4, 4, 4, 30000, Kind::ThreeOfAKind, 300000},
};

class SpinnerPays : public ::testing::TestWithParam<PayCase> {};

TEST_P(SpinnerPays, ByThePayTable) {
    const PayCase& p = GetParam();
    const auto r = SpinnerPayTable::Evaluate(p.a, p.b, p.c, p.bet);
    EXPECT_EQ(r.kind, p.kind);
    EXPECT_EQ(r.win, p.win);
}

INSTANTIATE_TEST_SUITE_P(Stops, SpinnerPays, ::testing::ValuesIn(kPayCases));

class LuckySpinner : public CasinoFixture {
protected:
    Game4Spinner* spinner() { return Game4Spinner::instance; }
    // Only fills in the field; the amount is judged when a round starts.
    void Bet(const std::string& amount) { Game4Manager::instance->inputField->SetText(amount); }
    bool Result() {
        return Active("Canvas/LuckySpinner/Table/WinScreen") ||
               Active("Canvas/LuckySpinner/Table/LoseScreen");
    }
};

TEST_F(LuckySpinner, APullRunsTheReelsAndPaysTheirStops) {
    OpenCasino(4);
    Bet("1000");
    // Read before the pull, because the bet leaves the balance at once and not when the reels
    // stop.
    const int before = Gold();
    Click("Canvas/LuckySpinner/Handle");
    EXPECT_TRUE(spinner()->running());
    EXPECT_EQ(Gold(), before - 1000);
    EXPECT_TRUE(Active("Canvas/LuckySpinner/Handle/Down"));
    EXPECT_FALSE(Active("Canvas/LuckySpinner/Table/Buttons"));
    // A second pull while the reels run changes nothing.
    Click("Canvas/LuckySpinner/Handle");
    // The quick bet is a second way to start a round, so it has to be refused as well.
    spinner()->AutoBet();
    EXPECT_EQ(Gold(), before - 1000);
    ASSERT_TRUE(RunUntil([this] { return Result(); }, 6));
    EXPECT_FALSE(spinner()->running());
    const auto r =
        SpinnerPayTable::Evaluate(Game4Spinner::holder1ImageIndex, Game4Spinner::holder2ImageIndex,
                                  Game4Spinner::holder3ImageIndex, 1000);
    // The bet was already taken, so a loss leaves before - 1000 and a win adds its full payout to
    // that.
    EXPECT_EQ(Gold(), before - 1000 + r.win);
    EXPECT_EQ(Active("Canvas/LuckySpinner/Table/WinScreen"), r.kind != Kind::Lose);
    // Each reel shows the symbol it stopped on.
    EXPECT_TRUE(spinner()
                    ->ImagesHolder1[static_cast<size_t>(Game4Spinner::holder1ImageIndex)]
                    ->activeSelf());
    EXPECT_EQ(
        Game4Spinner::num3,
        spinner()->ImagesHolder3[static_cast<size_t>(Game4Spinner::holder3ImageIndex)]->name());
    // The handle and the buttons come back only when the result is closed, not when the reels
    // stop.
    spinner()->CloseResult();
    EXPECT_TRUE(Active("Canvas/LuckySpinner/Handle/Up"));
    EXPECT_TRUE(Active("Canvas/LuckySpinner/Table/Buttons"));
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Game4Bar", -1), 0.1f);
}

TEST_F(LuckySpinner, RestsOnThreeDifferentSymbolsBeforeTheFirstPull) {
    OpenCasino(4);
    for (const auto* reel :
         {&spinner()->ImagesHolder1, &spinner()->ImagesHolder2, &spinner()->ImagesHolder3}) {
        // Exactly one symbol of each reel may be visible; the checks below say which one.
        EXPECT_EQ(
            std::count_if(reel->begin(), reel->end(), [](Node* n) { return n->activeSelf(); }), 1);
    }
    EXPECT_TRUE(spinner()->ImagesHolder1[0]->activeSelf());
    EXPECT_TRUE(spinner()->ImagesHolder2[1]->activeSelf());
    EXPECT_TRUE(spinner()->ImagesHolder3[2]->activeSelf());
}

TEST_F(LuckySpinner, EachReelTakesFortyPicksOfATenthOfASecond) {
    OpenCasino(4);
    Bet("100");
    ASSERT_TRUE(Game4HandleController::instance->CallLuckySpin());
    // 3.95 s falls just short of 40 picks of 0.1 s, and 4.05 s is just past them. The reels turn
    // together: one after another they would need 12 s.
    RunFor(3.95);
    EXPECT_TRUE(spinner()->running());
    RunFor(0.1);
    EXPECT_FALSE(spinner()->running()) << "40 picks of 0.1 s end after 4 s";
}

TEST_F(LuckySpinner, APullWhileAResultShowsIsRefused) {
    OpenCasino(4);
    Bet("100");
    ASSERT_TRUE(Game4HandleController::instance->CallLuckySpin());
    ASSERT_TRUE(RunUntil([this] { return Result(); }, 6));
    // Read after the payout, so that any later change could only come from the refused pull.
    const int before = Gold();
    Click("Canvas/LuckySpinner/Handle");
    spinner()->AutoBet();
    EXPECT_FALSE(spinner()->running());
    EXPECT_EQ(Gold(), before);
    EXPECT_TRUE(Active("Canvas/LuckySpinner/Handle/Down")) << "the handle stays where it was";
    EXPECT_TRUE(Result());
}

TEST_F(LuckySpinner, ABetOutOfRangeStartsNothingAndTheHandleSpringsBack) {
    OpenCasino(4);
    // Below the smallest bet; 100 is accepted in the other tests.
    Bet("50");
    const int before = Gold();
    EXPECT_FALSE(Game4HandleController::instance->CallLuckySpin());
    EXPECT_FALSE(spinner()->running());
    EXPECT_EQ(Gold(), before);
    EXPECT_TRUE(Active("Canvas/LuckySpinner/Handle/Up"));
    EXPECT_TRUE(Active("Canvas/Notice"));
    EXPECT_TRUE(Active("Canvas/LuckySpinner/Table/Buttons"));
}

class PoorSpinner : public LuckySpinner {
    void BeforeOpen() override {
        // Set before the base call, so that the fixture stores this balance and not its usual one.
        startGold = 150;
        LuckySpinner::BeforeOpen();
    }
};

TEST_F(PoorSpinner, ABetTheBalanceDoesNotCoverShowsTheShop) {
    OpenCasino(4);
    // The balance covers the typed 150 but not the quick bet's 200, so the refusal shows that the
    // quick bet checks its own amount. The typed text and the selected coins must then stay as
    // they were.
    Bet("150");
    spinner()->AutoBet();
    EXPECT_FALSE(spinner()->running());
    EXPECT_TRUE(Active("Canvas/ShopPopUp"));
    EXPECT_EQ(Gold(), 150);
    EXPECT_EQ(Game4Manager::instance->inputField->text(), "150") << "a refused quick bet";
    EXPECT_EQ(spinner()->CoinsSelected, 100);
}

TEST_F(LuckySpinner, TheQuickBetPullsWithTwoHundredOnce) {
    OpenCasino(4);
    const int before = Gold();
    spinner()->AutoBet();
    EXPECT_TRUE(spinner()->running());
    // Exactly 200 less: the bet is taken a single time.
    EXPECT_EQ(Gold(), before - 200);
    EXPECT_EQ(spinner()->CoinsSelected, 200);
}

} // namespace
} // namespace gild::test
