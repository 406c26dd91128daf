// The bonus rounds of the line slot: the trigger on three bonus symbols, the prize wheel
// and the box guess.

#include "ThemedFixture.h"
#include "engine/Scenes.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "themedslots/Bonus2Manager.h"
#include "themedslots/SpiningManager.h"

namespace gild::test {
namespace {

// Drives both bonus rounds from their start to the credit they pay. One test gets the wheel the
// way a player does: it stops the reels on three bonus symbols, sees the bonus picture, then the
// wheel panel in place of the main panel. The others switch a panel on by hand or call the prize
// lookup directly, so they need no lucky spin. Payouts are checked both in the machine's running
// credit and in the stored "Credit", since the machine reads the stored value when its scene opens
// again.
class BonusRound : public ThemedFixture {
protected:
    int Bonuses() { return Log::CountCaptured(LogLevel::Info, "Bonussssssss"); }
    // Searches the strips for stops whose window holds exactly three bonus symbols; a window with
    // more does not qualify.
    std::array<int, 5> BonusStops(const LineSlotContent& c) {
        return FindStops(c.strips, [&c](const SlotWindow& w) {
            return LineSlotOdds::Evaluate(w, c.lines).bonusSymbols == 3;
        });
    }
};

TEST_F(BonusRound, ThreeBonusSymbolsOpenOneRoundPerSpin) {
    Open("LineSlot");
    const LineSlotContent c = LineSlotContent::Load("lucky_sevens");
    ASSERT_TRUE(Slot().Spin());
    StopAt(Slot().sp, Slot().Lines, BonusStops(c));
    // The lines come on about 0.2 s after the stop and their checks need another 0.55 s, so 0.8 s
    // is just past both.
    RunFor(0.8);
    EXPECT_EQ(Bonuses(), 1);
    EXPECT_TRUE(Active("Canvas/MainPanel/BonusImage"));
    // The check runs again on the same spin (the lines shown once more): no second round.
    Slot().Lines->SetActive(false);
    Slot().Lines->SetActive(true);
    RunFor(0.6);
    EXPECT_EQ(Bonuses(), 1);
    RunFor(2.5);
    EXPECT_TRUE(Active("Canvas/WheelPanel"));
    EXPECT_FALSE(Active("Canvas/MainPanel"));
    // The next spin arms it again.
    ASSERT_TRUE(RunUntil([this] { return !Slot().Busy(); }, 4));
    Slot().Spin();
    // The flag is static and belongs to no single spin, so a new spin has to clear it or the next
    // bonus would stay locked out.
    EXPECT_EQ(BonusRoundChecking::bonusonetime, 0);
}

TEST_F(BonusRound, TheWheelPaysTheSectorAtItsRestingAngle) {
    Open("LineSlot");
    auto* s = At("Canvas/WheelPanel/Wheel")->Get<SpiningManager>();
    s->PrizeName = {"250", "500", "1000", "750", "2500", "500", "1000", "x"};
    s->section = 8;
    s->totalAngle = 45;
    struct Case {
        int angle, prize;
    };
    // The index is angle / totalAngle: 90 / 45 = 2 gives "1000" and 180 / 45 = 4 gives "2500". 360
    // wraps to the first sector. A negative angle, the non-numeric "x" at 315 / 45 = 7 and an
    // angle between sectors such as 20 pay 0.
    const Case cases[] = {{0, 250}, {90, 1000}, {180, 2500}, {360, 250},
                          {-45, 0}, {315, 0},   {20, 0}};
    for (const Case& k : cases) {
        EXPECT_EQ(s->PrizeAt(k.angle), k.prize) << k.angle;
    }
    EXPECT_GE(Log::CountCaptured(LogLevel::Warn, "not a whole number"), 1);
    EXPECT_GE(Log::CountCaptured(LogLevel::Warn, "no sector at 20"), 1);
}

TEST_F(BonusRound, AWheelSpinAddsItsPrizeToTheCreditAndClosesThePanel) {
    Open("LineSlot");
    At("Canvas/WheelPanel")->SetActive(true);
    At("Canvas/MainPanel")->SetActive(false);
    // The turning pictures are not what this test looks at; drawing them turned is slow
    // in the sanitizer build.
    At("Canvas/WheelPanel/Wheel")->Get<Image>()->SetEnabled(false);
    At("Canvas/WheelPanel/Glow")->Get<Image>()->SetEnabled(false);
    RunFrames(2);
    const float before = SlotGameManager::amountN;
    auto* s = At("Canvas/WheelPanel/Wheel")->Get<SpiningManager>();
    Click("Canvas/WheelPanel/Spin");
    // The flag reads inversely to its name: false while the wheel turns, true again once the panel
    // has closed.
    EXPECT_FALSE(s->isCoroutine);
    Click("Canvas/WheelPanel/Spin"); // ignored while it turns
    ASSERT_TRUE(RunUntil([s] { return !s->winText->text().empty(); }, 20));
    EXPECT_EQ(s->finalAngle % 45, 0);
    // Recomputes the prize from the angle: a rest at 90 reads entry 90 / 45 = 2. The check above
    // makes the division exact.
    EXPECT_EQ(s->lastPrize, std::stoi(s->PrizeName[static_cast<size_t>(s->finalAngle / 45)]));
    EXPECT_FLOAT_EQ(SlotGameManager::amountN, before + static_cast<float>(s->lastPrize));
    EXPECT_EQ(Stored("Credit"), static_cast<int>(before) + s->lastPrize);
    RunFor(3.05);
    EXPECT_FALSE(Active("Canvas/WheelPanel"));
    EXPECT_TRUE(Active("Canvas/MainPanel"));
    EXPECT_TRUE(s->isCoroutine);
}

TEST_F(BonusRound, TheRightBoxPaysTenThousandAndTheWrongOneShowsBoth) {
    for (bool right : {true, false}) {
        Prefs::SetInt("Credit", 5000);
        Prefs::SetInt("lastscene", 24); // the way back: this machine
        Open("PharaohsGold");
        Node* panel = At("Canvas/BoxPanel");
        auto* g = panel->Get<Bonus2Manager>();
        panel->SetActive(true);
        At("Canvas/MainPanel")->SetActive(false);
        RunFor(3);
        EXPECT_FALSE(g->buttons[0]->interactable) << "still flashing";
        ASSERT_TRUE(RunUntil([g] { return g->buttons[0]->interactable; }, 5));
        EXPECT_EQ(g->count, 5);
        // The gold box index is r. Adding 3 modulo 10 stays within 0 to 9 and can't give r itself:
        // r = 8 picks 1. The node names count from 1, hence the + 1 in the click.
        const int pick = right ? g->r : (g->r + 3) % 10;
        Click("Canvas/BoxPanel/Box" + std::to_string(pick + 1));
        EXPECT_FALSE(g->buttons[0]->interactable);
        const auto gold = static_cast<size_t>(g->r);
        // The gold box is revealed in both passes; only a wrong pick also shows the chosen box
        // open.
        EXPECT_TRUE(g->BoxGold[gold]->activeSelf());
        if (right) {
            EXPECT_EQ(g->infotext->text(), "Well Done!");
            EXPECT_EQ(Stored("Credit"), 15000);
            EXPECT_TRUE(g->wintext->activeSelf());
        } else {
            EXPECT_EQ(g->infotext->text(), "Wrong Box");
            EXPECT_EQ(Stored("Credit"), 5000);
            EXPECT_TRUE(g->BoxOpen[static_cast<size_t>(pick)]->activeSelf());
        }
        // 3 s later the scene under "lastscene" opens, here the machine again, which reads
        // the stored credit.
        RunFor(3.1);
        EXPECT_EQ(Scenes::Active().index, 24);
        RunFrames(2);
        EXPECT_EQ(SlotGameManager::amountN, right ? 15000 : 5000);
    }
}

} // namespace
} // namespace gild::test
