// The coin flip: a right call pays twice the bet, a wrong one or none loses; one flip at a
// time, from the bet in the field when it starts; the balance must cover it.

#include "CasinoFixture.h"
#include "casino/CoinFlipper.h"
#include "casino/Game2Manager.h"
#include "engine/ui/Text.h"

namespace gild::test {
namespace {

// Plays the coin flip in the real casino hub and checks what each flip does to the stored gold and
// to the screens. The tests open game 2, put a bet in the field, call a side by its button and
// start the flip through the coin. The stake leaves the balance when the flip starts and a win
// pays back twice that, so a win nets plus one bet and a loss minus one. Refused flips must leave
// the balance as it was.
class CoinFlip : public CasinoFixture {
protected:
    CoinFlipper* coin() { return At("Canvas/CoinFlip/Coin")->Get<CoinFlipper>(); }
    void Bet(const std::string& amount) { Game2Manager::instance->inputField->SetText(amount); }
    /// Flips, then makes the coin land on `side` (the draw a seeded run would give).
    bool FlipLanding(int side) {
        // The side is set after the flip has started and before it lands, so the forced value is
        // the one that gets settled. A refused flip returns false without running the clock, which
        // is why callers assert the result.
        coin()->FlipCoin();
        if (!coin()->flipping()) {
            return false;
        }
        coin()->headOrTail = side;
        // The extra 0.1 s carries the run past the landing, so payout and result screen can be
        // checked on return.
        RunFor(CoinFlipper::kFlipSeconds + 0.1);
        return true;
    }
};

struct FlipCase {
    // Becomes the test's name suffix, so it must be unique and free of spaces.
    const char* name;
    int call; // 0 = none
    int lands;
    // Net change including the stake: for a bet of 1000, a win is -1000 + 2000 = 1000.
    int change;
    bool wins;
};

const FlipCase kFlipCases[] = {
    {"tail_called_tail_drawn", 2, 2, 1000, true},
    {"head_called_head_drawn", 1, 1, 1000, true},
    {"head_called_tail_drawn", 1, 2, -1000, false},
    {"no_call_loses", 0, 1, -1000, false},
};

class CoinFlips : public CoinFlip, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(CoinFlips, ARightCallPaysTwiceTheBet) {
    const FlipCase& c = GetParam();
    OpenCasino(2);
    if (c.call != 0) {
        Click(std::string("Canvas/CoinFlip/Table/BttnsPanel/Calls/") +
              (c.call == 1 ? "Head" : "Tail"));
    }
    Bet("1000");
    const int before = Gold();
    ASSERT_TRUE(FlipLanding(c.lands));
    EXPECT_EQ(Gold(), before + c.change);
    EXPECT_TRUE(coin()->coins[static_cast<size_t>(c.lands)]->activeSelf());
    EXPECT_EQ(Active("Canvas/CoinFlip/Table/WinScreen"), c.wins);
    EXPECT_EQ(Active("Canvas/CoinFlip/Table/LoseScreen"), !c.wins);
    EXPECT_FALSE(Active("Canvas/CoinFlip/Table/RoundCard")) << "the result takes its place";
    if (c.wins) {
        EXPECT_EQ(Game2Manager::instance->scoretext->text(), "2,000");
    }
    coin()->CloseResult();
    EXPECT_TRUE(Active("Canvas/CoinFlip/Table/BttnsPanel"));
    // Holds for wins and losses alike: one flip moves the stored bar to 0.1, and -1 would mean it
    // was never stored.
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Game2Bar", -1), 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Flips, CoinFlips, ::testing::ValuesIn(kFlipCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(CoinFlip, FlipsWhileTheCoinSpinsAreIgnored) {
    OpenCasino(2);
    Click("Canvas/CoinFlip/Table/BttnsPanel/Calls/Head");
    Bet("500");
    const int before = Gold();
    coin()->FlipCoin();
    ASSERT_TRUE(coin()->flipping());
    RunFor(1.0);
    EXPECT_TRUE(Active("Canvas/CoinFlip/Table/RoundCard"));
    EXPECT_EQ(At("Canvas/CoinFlip/Table/RoundCard/Line")->Get<Text>()->text(),
              "You called Head · bet 500");
    coin()->FlipCoin();
    coin()->AutoBet();
    // One stake of 500 is gone; a second flip or the quick bet would have taken more.
    EXPECT_EQ(Gold(), before - 500);
    EXPECT_FALSE(Active("Canvas/CoinFlip/Table/BttnsPanel"));
    EXPECT_FALSE(Active("Canvas/CoinFlip/Header/Nav"));
}

TEST_F(CoinFlip, CallingASideKeepsTheBetAndMarksTheSideCalled) {
    OpenCasino(2);
    Bet("20000");
    const std::string calls = "Canvas/CoinFlip/Table/BttnsPanel/Calls/";
    Click(calls + "Tail");
    EXPECT_TRUE(Active(calls + "Tail/Chosen"));
    EXPECT_FALSE(Active(calls + "Head/Chosen"));
    Click(calls + "Head");
    EXPECT_EQ(Game2Manager::instance->inputField->text(), "20000") << "the bet set stays";
    EXPECT_EQ(At("Canvas/Banner/Text")->Get<Text>()->text(), "Head Selected");
    EXPECT_TRUE(Active(calls + "Head/Chosen"));
    EXPECT_FALSE(Active(calls + "Tail/Chosen")) << "only the side called is marked";
    const int before = Gold();
    ASSERT_TRUE(FlipLanding(1));
    EXPECT_EQ(Gold(), before + 20000) << "20,000 staked, 40,000 paid";
}

TEST_F(CoinFlip, DraggingTheCoinFlipsItOnceAndATapDoesNot) {
    OpenCasino(2);
    Click("Canvas/CoinFlip/Table/BttnsPanel/Calls/Tail");
    // Read before the tap, so a charge made by the tap would also show in the final check.
    const int before = Gold();
    Click("Canvas/CoinFlip/Coin");
    EXPECT_FALSE(coin()->flipping()) << "a tap on the coin is not a flip";
    Drag("Canvas/CoinFlip/Coin", {0, -150});
    ASSERT_TRUE(coin()->flipping());
    EXPECT_EQ(Gold(), before - 100) << "one flip charged, however many moves the drag made";
}

class PoorCoin : public CoinFlip {
    void BeforeOpen() override {
        // Must be set before the base call, which writes startGold to the store.
        startGold = 150;
        CoinFlip::BeforeOpen();
    }
};

TEST_F(PoorCoin, ABetTheBalanceDoesNotCoverShowsTheShopAndFlipsNothing) {
    OpenCasino(2);
    Bet("10000");
    coin()->FlipCoin();
    EXPECT_FALSE(coin()->flipping());
    EXPECT_TRUE(Active("Canvas/ShopPopUp"));
    EXPECT_TRUE(Active("Canvas/CoinFlip/Table/BttnsPanel"));
    EXPECT_EQ(Gold(), 150);
    const int selection = coin()->CoinsSelected;
    coin()->AutoBet(); // 200 is more than 150 too
    EXPECT_FALSE(coin()->flipping());
    EXPECT_EQ(Gold(), 150);
    EXPECT_EQ(Game2Manager::instance->inputField->text(), "10000") << "a refused quick bet";
    EXPECT_EQ(coin()->CoinsSelected, selection);
}

} // namespace
} // namespace gild::test
