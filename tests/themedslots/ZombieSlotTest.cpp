// The zombie slot: its spin, stake and spin counter, the bet steps, the payout and its
// text, the mini-game bar and its launch, the level, the interstitial cadence, the
// mini-game symbol check and the slot menu.

#include "ThemedFixture.h"
#include "engine/Scenes.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "themedslots/ZombieMenu.h"

namespace gild::test {
namespace {

class ZombieSlot : public ThemedFixture {
protected:
    ZombieGameManager& Z() { return *ZombieGameManager::instance; }
    void OpenZombie() {
        Open("ZombieSlot");
        content = LineSlotContent::Load("zombie_slot");
    }
    /// A completed spin that stops on a window `want` accepts, with its checks run.
    void SpinTo(const std::function<bool(const SlotWindow&)>& want) {
        ASSERT_TRUE(Z().Spin());
        StopAt(Z().sp, Z().Lines, FindStops(content.strips, want));
        RunFrames(1);
        RunFor((0.2 + 0.55) / 0.95); // a stop slows the game to 0.95
    }
    static bool NoWin(const LineSlotContent& c, const SlotWindow& w) {
        const WindowResult r = LineSlotOdds::Evaluate(w, c.lines);
        return r.winningLines == 0 && r.miniSymbols < 3 && r.mini2Symbols < 3;
    }
    LineSlotContent content;
};

TEST_F(ZombieSlot, EverySpinIsCountedAndItsStakeStoredAndARefusedOneMovesNothing) {
    Prefs::SetInt("noofgames", 7);
    Prefs::SetInt("Credit", 150);
    OpenZombie();
    EXPECT_EQ(ZombieGameManager::amount, 150);
    Click("Canvas/MainPanel/Controls/Spin");
    EXPECT_EQ(Stored("noofgames"), 8);
    EXPECT_EQ(Stored("Credit"), 50);
    EXPECT_TRUE(Active("Canvas/MainPanel/Side/RewardAd")); // below 16000
    RunFrames(3);
    for (SpriteMoving* r : Z().sp) {
        EXPECT_FALSE(r->istopped);
        r->StopAllRoutines(); // it comes to rest where the test puts it
    }
    StopAt(Z().sp, Z().Lines,
           FindStops(content.strips, [this](const SlotWindow& w) { return NoWin(content, w); }));
    ASSERT_TRUE(RunUntil([this] { return Z().betbttns[1]->interactable; }, 5));
    // 50 left, bet 100: the spin control is refused and nothing moves.
    const float y = Z().sp[2]->node().localPosition.y;
    Z().SpinControl();
    EXPECT_FALSE(Z().Spin());
    RunFrames(3);
    EXPECT_EQ(Z().sp[2]->node().localPosition.y, y);
    EXPECT_EQ(Stored("noofgames"), 8);
    EXPECT_EQ(Stored("Credit"), 50);
    EXPECT_FALSE(Z().betbttns[3]->interactable);
}

TEST_F(ZombieSlot, TheBetDoublesAndHalvesWithinTheCredit) {
    struct Case {
        int credit, bet, minBet, limit;
        const char* press;
        int want;
    };
    const Case cases[] = {
        {200, 100, 100, 1000, "+", 100}, // 200 is not above twice the bet
        {201, 100, 100, 1000, "+", 200},   {100000, 1000, 100, 1000, "+", 1000}, // at the limit
        {100000, 150, 100, 1000, "-", 75}, // integer halving goes below the minimum
        {100000, 75, 100, 1000, "-", 75},
    };
    OpenZombie();
    for (const Case& c : cases) {
        ZombieGameManager::amount = static_cast<float>(c.credit);
        Z().betamount = c.bet;
        Z().MinBet = c.minBet;
        Z().BetLimit = c.limit;
        Click(std::string("Canvas/MainPanel/Controls/") +
              (c.press[0] == '+' ? "BetPlus" : "BetMinus"));
        EXPECT_EQ(Z().betamount, c.want) << c.credit << " " << c.bet << " " << c.press;
    }
}

TEST_F(ZombieSlot, ThreeMatchingSymbolsPayAtOnceAndSayWhatTheyPaid) {
    OpenZombie();
    const int64_t before = ZombieGameManager::amount;
    // Three pumpkins ("4") and nothing else: sum 0.9.
    SpinTo([this](const SlotWindow& w) {
        const WindowResult r = LineSlotOdds::Evaluate(w, content.lines);
        return r.winningLines == 1 && std::fabs(r.sum - 0.9f) < 1e-4f && r.miniSymbols < 3 &&
               r.mini2Symbols < 3 && w[0][1] == "4";
    });
    EXPECT_EQ(ZombieGameManager::amount, before - 100 + 190);
    EXPECT_EQ(Stored("Credit"), before - 100 + 190);
    // The banner says the amount paid, not 70 more.
    EXPECT_EQ(Z().winamounttext->text(), "190\n Win");
    EXPECT_EQ(Z().winamounttext2->text(), "190");
}

TEST_F(ZombieSlot, TheThirtyThirdSpinOpensTheMiniGameAndStoresTheCredit) {
    OpenZombie();
    float bar = 0;
    for (int i = 0; i < 32; ++i) {
        bar += 0.03f;
    }
    ASSERT_LE(bar, 0.96f);
    Z().MiniGameBar->SetFillAmount(bar);
    ASSERT_TRUE(Z().Spin());
    const int credit = static_cast<int>(ZombieGameManager::amount);
    Prefs::SetInt("Credit", 1); // so the launch's own store shows
    StopAt(Z().sp, Z().Lines,
           FindStops(content.strips, [this](const SlotWindow& w) { return NoWin(content, w); }));
    RunFrames(1);
    EXPECT_GT(Z().MiniGameBar->fillAmount(), 0.96f);
    EXPECT_EQ(Stored("Credit"), 1);
    // The spin is settled first (its lines checked), then the mini-game opens 0.1 s later.
    ASSERT_TRUE(RunUntil([this] { return Z().SettledSpins() == 1; }, 2));
    EXPECT_EQ(Scenes::Active().index, 2);
    RunFor(0.12);
    EXPECT_EQ(Stored("Credit"), credit);
    EXPECT_EQ(Stored("lastscene"), 2);
    EXPECT_EQ(Scenes::Active().index, 3);
    EXPECT_EQ(ZombieMiniBar::miniloadvalue, 0);
}

TEST_F(ZombieSlot, ALevelBarAtItsEndLevelsUp) {
    Prefs::SetFloat("LevelBar1", 1.0f); // a bar left full by an earlier build of the game
    OpenZombie();
    SpinTo([this](const SlotWindow& w) { return NoWin(content, w); });
    EXPECT_EQ(Stored("Level"), 2);
    EXPECT_EQ(Z().leveltext->text(), "LEVEL 2");
}

// Counters read back from the save stop at their top instead of wrapping below zero.
TEST_F(ZombieSlot, TheSpinCountAndTheLevelStopAtTheirTop) {
    Prefs::SetInt("noofgames", 2147483647);
    Prefs::SetInt("Level", 2147483647);
    Prefs::SetFloat("LevelBar2147483647", 1.0f);
    Prefs::SetInt("Credit", 1000);
    OpenZombie();
    SpinTo([this](const SlotWindow& w) { return NoWin(content, w); });
    EXPECT_EQ(Stored("noofgames"), 2147483647);
    EXPECT_EQ(Stored("Level"), 2147483647);
    EXPECT_EQ(Z().leveltext->text(), "LEVEL 2147483647");
}

TEST_F(ZombieSlot, EveryThirteenthSpinAsksForAnInterstitial) {
    OpenZombie();
    auto asks = [] { return Log::CountCaptured(LogLevel::Info, "Interstitial asked"); };
    for (int i = 0; i < 12; ++i) {
        SpinTo([this](const SlotWindow& w) { return NoWin(content, w); });
    }
    EXPECT_EQ(asks(), 0) << "12 spins so far";
    SpinTo([this](const SlotWindow& w) { return NoWin(content, w); });
    EXPECT_EQ(asks(), 1);
    EXPECT_EQ(Z().adcount, 0);
}

TEST_F(ZombieSlot, TheFirstTripHomeAsksForNoInterstitialAndLaterOnesDo) {
    OpenZombie();
    auto asks = [] { return Log::CountCaptured(LogLevel::Info, "Interstitial asked"); };
    Click("Canvas/MainPanel/TopBar/Home");
    EXPECT_EQ(Stored("first_play"), 1);
    EXPECT_EQ(asks(), 0);
    RunFrames(2);
    EXPECT_EQ(Scenes::Active().index, 1);
    OpenZombie();
    At("Canvas")->Get<ZombieMenu>()->home();
    EXPECT_EQ(asks(), 1);
}

TEST_F(ZombieSlot, ThreeCandiesOpenTheMiniGamePanel) {
    OpenZombie();
    SpinTo([this](const SlotWindow& w) {
        const WindowResult r = LineSlotOdds::Evaluate(w, content.lines);
        return r.miniSymbols == 3 && r.mini2Symbols < 3;
    });
    RunFor(0.6); // the symbol check runs 1 s after the lines show
    EXPECT_TRUE(Active("Canvas/MiniPanel/Small"));
    EXPECT_FALSE(Active("Canvas/MiniPanel/Medium"));
    Click("Canvas/MiniPanel/Small/Frame/Body/Play");
    RunFrames(2);
    EXPECT_EQ(Scenes::Active().name, "Pinata");
    EXPECT_EQ(Stored("lastscene"), 2);
}

} // namespace
} // namespace gild::test
