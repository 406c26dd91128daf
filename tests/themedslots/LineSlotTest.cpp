// The line slot: the spin and its stake, the bet steps, the pay lines read through the real
// detectors, the payout and its presentation, the level bar, the interstitial cadence and
// the credit kept on disk.

#include "ThemedFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "themedslots/WinningLine.h"

namespace gild::test {
namespace {

class LineSlot : public ThemedFixture {
protected:
    void OpenLucky() {
        Open("LineSlot");
        content = LineSlotContent::Load("lucky_sevens");
    }
    bool ReelsMoving() {
        for (SpriteMoving* r : Slot().sp) {
            if (r->istopped) {
                return false;
            }
        }
        return true;
    }
    std::array<float, 5> StripHeights() {
        std::array<float, 5> y{};
        for (size_t i = 0; i < 5; ++i) {
            y[i] = Slot().sp[i]->node().localPosition.y;
        }
        return y;
    }
    /// Stops on a window that `want` accepts and runs the checks and the payout.
    void ResultOf(const std::function<bool(const SlotWindow&)>& want) {
        ASSERT_TRUE(RunUntil([this] { return !Slot().Busy(); }, 5));
        ASSERT_TRUE(Slot().Spin());
        StopAt(Slot().sp, Slot().Lines, FindStops(content.strips, want));
        RunFor(0.2 + 0.55); // "Active", then the line checks
    }
    LineSlotContent content;
};

TEST_F(LineSlot, ACreditEqualToTheBetIsSpentAndTheRewardOfferShows) {
    Prefs::SetInt("Credit", 100);
    OpenLucky();
    ASSERT_EQ(SlotGameManager::betamount, 100);
    EXPECT_FALSE(Active("Canvas/MainPanel/Side/RewardAd"));
    const auto before = StripHeights();
    Click("Canvas/MainPanel/Controls/Spin");
    EXPECT_EQ(SlotGameManager::amountN, 0);
    EXPECT_EQ(Stored("Credit"), 0);
    EXPECT_TRUE(Active("Canvas/MainPanel/Side/RewardAd"));
    // All five reels took the spin and are moving.
    RunFrames(3);
    const auto during = StripHeights();
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_NE(during[i], before[i]) << "reel " << i + 1;
    }
    EXPECT_TRUE(ReelsMoving());
    EXPECT_FALSE(Slot().betbttns[2]->interactable);
}

TEST_F(LineSlot, ARefusedSpinMovesNoReelAndTakesNothing) {
    Prefs::SetInt("Credit", 99);
    OpenLucky();
    const auto before = StripHeights();
    Click("Canvas/MainPanel/Controls/Spin");
    RunFrames(5);
    EXPECT_EQ(StripHeights(), before);
    EXPECT_EQ(SlotGameManager::amountN, 99);
    EXPECT_EQ(Stored("Credit"), 99);
    EXPECT_TRUE(Active("Canvas/MainPanel/NoCredit"));
    EXPECT_TRUE(Active("Canvas/MainPanel/Side/RewardAd"));
    // Neither may a reel be started by itself.
    Slot().sp[0]->Rotating();
    RunFrames(2);
    EXPECT_EQ(StripHeights(), before);
}

TEST_F(LineSlot, TheBetClimbsByItsStepAndWrapsPastTheCreditOrTheLimit) {
    struct Case {
        int credit, limit;
        std::vector<int> bets; // after each press of Bet +
    };
    const Case cases[] = {
        {350, 500, {200, 300, 100, 200}}, // 400 would exceed the credit
        {10000, 300, {200, 300, 100}},    // past the limit
        {100, 5000, {100, 100}},          // the credit is not above the bet
    };
    OpenLucky();
    for (const Case& c : cases) {
        SlotGameManager::amountN = static_cast<float>(c.credit);
        SlotGameManager::betamount = 100;
        Slot().BetLimit = c.limit;
        for (int want : c.bets) {
            Click("Canvas/MainPanel/Controls/BetPlus");
            EXPECT_EQ(SlotGameManager::betamount, want) << "credit " << c.credit;
        }
        EXPECT_EQ(At("Canvas/MainPanel/Controls/Bet/Value")->Get<Text>()->text(),
                  std::to_string(c.bets.back()));
    }
    SlotGameManager::amountN = 4000;
    Slot().MaxBet();
    EXPECT_EQ(SlotGameManager::betamount, 100); // the credit is not above the limit (300)
    SlotGameManager::amountN = 4000;
    Slot().BetLimit = 5000;
    Slot().MaxBet();
    EXPECT_EQ(SlotGameManager::betamount, 100);
    SlotGameManager::amountN = 6000;
    Slot().MaxBet();
    EXPECT_EQ(SlotGameManager::betamount, 5000);
}

TEST_F(LineSlot, ThreeMatchingSymbolsPayTheBetPlusTheirMultiplierAndSayIt) {
    OpenLucky();
    // Three lemons ("2") from the left on one line and no other win: sum 0.3.
    ResultOf([this](const SlotWindow& w) {
        const WindowResult r = LineSlotOdds::Evaluate(w, content.lines);
        return r.winningLines == 1 && r.sum > 0.29f && r.sum < 0.31f && r.bonusSymbols < 3 &&
               w[0][1] == "2" && w[1][1] == "2" && w[2][1] == "2";
    });
    EXPECT_NEAR(SlotGameManager::winamountN, 0.3f, 1e-5);
    EXPECT_TRUE(Active("Canvas/MainPanel/Lines/Line1/Highlight"));
    // Paid and stored at the settlement; the credit display counts it in a second later.
    EXPECT_EQ(SlotGameManager::amountN, 20000 - 100 + 130);
    EXPECT_EQ(Stored("Credit"), 20000 - 100 + 130);
    EXPECT_EQ(Slot().amountext->text(), "19,900");
    RunFor(1.05);
    EXPECT_EQ(Slot().amountext->text(), "20,030");
    EXPECT_EQ(Slot().winamounttext->text(), "130\n WIN");
    EXPECT_EQ(Slot().winamounttext2->text(), "130");
    EXPECT_FALSE(Active("Canvas/MainPanel/BigWin"));
    // The sum is below 1, so the controls came back with the settlement.
    EXPECT_TRUE(Slot().betbttns[2]->interactable);
    RunFor(2.1);
    EXPECT_EQ(Slot().winamounttext->text(), "");
}

TEST_F(LineSlot, ABigWinNeedsASumAboveFive) {
    OpenLucky();
    // Five "8" on a line pay 2.5: two such lines sum 5.0 (no big win), three 7.5.
    Node* fives = At("Canvas")->CreateChild("FiveSevens");
    std::array<Detector*, 5> eights{};
    for (Detector*& d : eights) {
        d = fives->CreateChild("D")->Add<Detector>();
        d->BlockName = "8";
    }
    struct Case {
        size_t lines;
        bool big;
        int64_t payout;
    };
    const Case cases[] = {{2, false, 100 + 500}, {3, true, 100 + 750}};
    for (const Case& k : cases) {
        ASSERT_TRUE(RunUntil([this] { return !Slot().Busy(); }, 5));
        const int64_t before = SlotGameManager::amountN;
        std::vector<std::array<Detector*, 5>> real;
        for (size_t i = 0; i < k.lines; ++i) {
            real.push_back(Slot().paylines[i]->Ds);
            Slot().paylines[i]->Ds = eights;
        }
        ResultOf([this](const SlotWindow& w) {
            const WindowResult r = LineSlotOdds::Evaluate(w, content.lines);
            return r.winningLines == 0 && r.bonusSymbols < 3;
        });
        ASSERT_EQ(Slot().LastSpin().multiplierTenths, static_cast<int>(k.lines) * 25);
        EXPECT_EQ(SlotGameManager::amountN, before - 100 + k.payout);
        RunFor(1.05);
        EXPECT_EQ(Active("Canvas/MainPanel/BigWin"), k.big) << k.lines << " lines";
        RunFor(2.1);
        EXPECT_FALSE(Active("Canvas/MainPanel/BigWin"));
        for (size_t i = 0; i < k.lines; ++i) {
            Slot().paylines[i]->Ds = real[i];
        }
    }
}

TEST_F(LineSlot, TheRealReelsShowWhatTheOddsModelSaysAndPayIt) {
    OpenLucky();
    SlotGameManager::amountN = 100000;
    Slot().updateAmout();
    for (SpriteMoving* r : Slot().sp) {
        r->Min = 3; // short spins; still a whole number of turns of the strip apart
        r->Max = 23;
    }
    for (int spin = 0; spin < 5; ++spin) {
        ASSERT_TRUE(RunUntil([this] { return Slot().betbttns[2]->interactable; }, 10));
        const int64_t before = SlotGameManager::amountN;
        Slot().SpinControl();
        ASSERT_TRUE(RunUntil([this] { return Slot().AllStopped(); }, 5)) << "spin " << spin;
        std::array<int, 5> stops{};
        for (size_t i = 0; i < 5; ++i) {
            stops[i] = Advance(*Slot().sp[i], static_cast<int>(content.strips[i].size()));
        }
        const SlotWindow w = LineSlotOdds::WindowAt(content.strips, stops);
        const WindowResult model = LineSlotOdds::Evaluate(w, content.lines);
        RunFor(0.8); // the checks ran
        for (size_t i = 0; i < 5; ++i) {
            for (size_t row = 0; row < 3; ++row) {
                const std::string d = "Reels/D" + std::to_string(row * 5 + i + 1);
                EXPECT_EQ(At(d)->Get<Detector>()->BlockName, w[i][row]) << d << " spin " << spin;
            }
        }
        EXPECT_NEAR(SlotGameManager::winamountN, model.sum, 1e-4) << "spin " << spin;
        RunFor(1.1);
        const int64_t paid = SlotGameManager::amountN - (before - SlotGameManager::betamount);
        const int64_t want = model.winningLines > 0 ? 100 + std::lround(100 * model.sum) : 0;
        EXPECT_EQ(paid, want) << "spin " << spin;
        EXPECT_EQ(Stored("Credit"), SlotGameManager::amountN) << "spin " << spin;
    }
}

TEST_F(LineSlot, TheTwentyFourthSpinFromAnEmptyBarRaisesTheLevelTwoSecondsLater) {
    // The bar as 23 completed spins leave it, in the machine's float arithmetic.
    float bar = 0;
    for (int i = 0; i < 23; ++i) {
        bar += 0.04f;
    }
    ASSERT_LE(bar, 0.96f);
    Prefs::SetFloat("LevelBar1", bar);
    OpenLucky();
    EXPECT_FLOAT_EQ(Slot().LevelBar->fillAmount(), bar);
    ResultOf([this](const SlotWindow& w) {
        return LineSlotOdds::Evaluate(w, content.lines).winningLines == 0;
    });
    EXPECT_GT(Prefs::GetFloat("LevelBar1", 0), 0.96f);
    EXPECT_EQ(Stored("Level"), -1);
    RunFor(1.3); // 2 s after the stop
    EXPECT_EQ(Stored("Level"), 2);
    EXPECT_EQ(Slot().leveltext->text(), "LEVEL 2");
    EXPECT_EQ(Slot().LevelBar->fillAmount(), 0);
    EXPECT_TRUE(Active("Canvas/MainPanel/LevelUp"));
}

TEST_F(LineSlot, ALevelAtItsTopStaysThere) {
    Prefs::SetInt("Level", 2147483647);
    Prefs::SetFloat("LevelBar2147483647", 0.99f);
    OpenLucky();
    ResultOf([this](const SlotWindow& w) {
        return LineSlotOdds::Evaluate(w, content.lines).winningLines == 0;
    });
    RunFor(1.3);
    EXPECT_EQ(Stored("Level"), 2147483647);
    EXPECT_EQ(Slot().leveltext->text(), "LEVEL 2147483647");
    RunFor(4.5); // the unlock panel's close looks up the level before it
}

TEST_F(LineSlot, EverySeventhWinAsksForAnInterstitial) {
    OpenLucky();
    auto asks = [] { return Log::CountCaptured(LogLevel::Info, "Interstitial asked"); };
    const int before = asks();
    for (int w = 1; w <= 14; ++w) {
        // A small win: the controls come back with the settlement.
        ResultOf([this](const SlotWindow& win) {
            const WindowResult r = LineSlotOdds::Evaluate(win, content.lines);
            return r.winningLines == 1 && r.sum < 0.95f && r.bonusSymbols < 3;
        });
        EXPECT_EQ(asks() - before, w / 7) << "win " << w;
        EXPECT_EQ(Slot().wincount, w % 7);
    }
}

TEST_F(LineSlot, AWinIsOnDiskTheFrameItIsSettled) {
    OpenLucky();
    ASSERT_TRUE(Slot().Spin());
    StopAt(Slot().sp, Slot().Lines, FindStops(content.strips, [this](const SlotWindow& w) {
               const WindowResult r = LineSlotOdds::Evaluate(w, content.lines);
               return r.winningLines == 1 && std::fabs(r.sum - 0.9f) < 1e-4f;
           }));
    ASSERT_TRUE(RunUntil([&] { return Slot().SettledSpins() == 1; }, 2));
    RunFrames(1); // the frame's writes are committed at its end
    EXPECT_EQ(OnDisk("Credit"), 20000 - 100 + 190);
}

} // namespace
} // namespace gild::test
