// The bonus mini-games: the zombie pattern game (prizes, digits, the end of a visit), the
// card pairs (which reveals win, what the win pays and where each ending leads) and the
// piñata.

#include "ThemedFixture.h"
#include "engine/NumberFormat.h"
#include "engine/Scenes.h"
#include "engine/ui/Text.h"
#include "themedslots/BellaMini.h"
#include "themedslots/CardFlip.h"
#include "themedslots/MiniGamePrizes.h"
#include "themedslots/SpriteMovingMini.h"
#include "themedslots/ZombieMiniManager.h"
#include "themedslots/pinatascript.h"

#include <algorithm>

namespace gild::test {
namespace {

// Plays the bonus mini-games as whole visits: open the scene, force or make the winning moves,
// then follow the prize into the store, the summary panel and the next scene. Gold is written to
// "NewAllGold" at each win, while gems are checked once the visit ends. The tests overwrite the
// remaining spins or the clock after opening a scene to keep a visit short. The card game keeps
// its progress in static members that outlive a scene, so its tests reset them by hand.
bool InTable(int prize) {
    const auto& t = MiniGamePrizes::kTable;
    return std::find(t.begin(), t.end(), prize) != t.end();
}

class PatternGame : public ThemedFixture {
protected:
    // Valid only while a scene with this manager is open, because the instance is dereferenced
    // unchecked.
    ZombieMiniManager& M() { return *ZombieMiniManager::instance; }
    /// Stops the three reels with `digits` on the result line, as a spin landing there.
    void StopOn(const std::array<const char*, 3>& digits) {
        // Starts a real round first, so that the stops below end a spin in play.
        M().spin();
        for (size_t r = 0; r < 3; ++r) {
            SpriteMovingMini& reel = *M().sp[r];
            Node* strip = &reel.node();
            int cell = -1;
            // Takes the first cell whose tag matches, even if the digit occurs again further
            // along; "Cell7" gives 7.
            for (Node* c : strip->children()) {
                if (c->tag() == digits[r]) {
                    cell = std::stoi(c->name().substr(4)); // "CellN"
                    break;
                }
            }
            // A missing digit leaves cell at -1. The assertion then returns from this helper only,
            // and the calling test carries on. A match on cell 4 puts the strip 3 gaps below
            // lastpos.
            ASSERT_GE(cell, 1) << digits[r];
            // The middle row shows cell k + 1 of a strip advanced k cells.
            strip->localPosition = {strip->localPosition.x,
                                    reel.lastpos - reel.gap * static_cast<float>(cell - 1), 0};
            reel.IsStopped = true;
        }
    }
};

TEST_F(PatternGame, TheDigitVariantPaysTheDigitsTimesAThousand) {
    Open("DigitMini");
    const int gold = Stored("NewAllGold", 0);
    StopOn({"3", "4", "5"});
    RunFrames(1);
    RunFor(0.55);
    // (3 + 4 + 5) * 1000 = 12000.
    EXPECT_EQ(M().lastPrize, 12000);
    EXPECT_EQ(M().coins, 12000);
    EXPECT_EQ(M().Winamounttext->text(), "Win \n12000");
    EXPECT_EQ(Stored("NewAllGold", 0), gold + 12000); // on disk the moment it is won
    EXPECT_EQ(ZombieMiniManager::Digit("x"), 0);
    EXPECT_GE(Log::CountCaptured(LogLevel::Warn, "is not a number"), 1);
}

TEST_F(PatternGame, AVisitPaysItsPrizesAndGemsAndGoesBackToTheSlot) {
    Prefs::SetInt("NewAllGold", 1000);
    Prefs::SetInt("Gems", 5);
    Open("ZombieMini");
    EXPECT_GE(M().freespins, 3);
    EXPECT_LE(M().freespins, 6);
    // Cuts the random 3 to 6 spins to two, which also fixes the gem range checked at the end.
    M().freespins = 2;
    for (int s = 0; s < 2; ++s) {
        ASSERT_TRUE(RunUntil([this] { return M().bttns->activeInHierarchy(); }, 6)) << s;
        const int before = M().coins;
        Click("Canvas/Bottom/Buttons/Spin");
        EXPECT_FALSE(M().bttns->activeSelf());
        for (SpriteMovingMini* r : M().sp) {
            EXPECT_EQ(r->r, M().sp[0]->r); // every reel makes the same number of steps
        }
        // Waiting for coins to grow works because each table prize is expected to add something; a
        // prize of 0 would time out here.
        ASSERT_TRUE(RunUntil([&] { return M().coins > before; }, 4));
        EXPECT_TRUE(InTable(M().lastPrize));
        // coins is the running total of the visit, so the stored gold is the starting 1000 plus
        // all prizes so far, not just the last one.
        EXPECT_EQ(Stored("NewAllGold"), 1000 + M().coins) << "each prize is stored as it is won";
    }
    // Lamp left on: the digit under the middle detector (5 and beyond light the first).
    const int n = ZombieMiniManager::Digit(M().D->BlockName);
    EXPECT_TRUE(M().NeonImages[static_cast<size_t>(n >= 0 && n < 5 ? n : 0)]->activeSelf());
    // Copied because the last checks run after the slot scene has replaced this one, when the
    // manager must no longer be read.
    const int coins = M().coins;
    // The visit ends with what it paid, the numbers the wallet holds, then goes back.
    ASSERT_TRUE(RunUntil([this] { return Active("Canvas/Summary"); }, 6));
    const int gems = Stored("Gems") - 5;
    EXPECT_EQ(Stored("NewAllGold"), 1000 + coins);
    EXPECT_EQ(M().gems, gems);
    EXPECT_EQ(At("Canvas/Summary/Frame/Body/Text")->Get<Text>()->text(),
              "You won\n" + FormatNumber(static_cast<int64_t>(coins), "N0") + " gold and " +
                  std::to_string(gems) + " gems");
    // The summary is a panel inside the mini-game, so scene 3 is still active until it closes.
    EXPECT_EQ(Scenes::Active().index, 3);
    ASSERT_TRUE(RunUntil([] { return Scenes::Active().index == 2; }, 4));
    EXPECT_EQ(Stored("NewAllGold"), 1000 + coins);
    // Two spins at 2 to 4 gems each give 4 to 8.
    EXPECT_GE(gems, 4);
    EXPECT_LE(gems, 8);
}

class CardPairs : public ThemedFixture {
protected:
    // Clears the static progress before the base class opens the game, so that nothing left by an
    // earlier test in the same process counts as a reveal.
    void SetUp() override {
        BellaMini::whichcard = BellaMini::previouscard = BellaMini::streak = 0;
        BellaMini::alicewin = BellaMini::audioplay = BellaMini::villan = 0;
        ThemedFixture::SetUp();
    }
    // One card is enough for each reveal, because OnClick is handed the id to reveal.
    CardFlip* AnyCard() { return FindObject<CardFlip>(); }
};

TEST_F(CardPairs, OnlyThePartnersOneAfterTheOtherOrTheBonusCardWin) {
    struct Case {
        std::vector<int> reveals;
        bool wins;
    };
    const Case cases[] = {
        {{1, 2}, true},     {{2, 1}, true},
        {{5}, true},        {{1, 3, 2}, false}, // the wrong card reset the progress
        {{1, 1, 2}, false},                     // the third reveal took over the previous card
    };
    for (const Case& c : cases) {
        Open("Bella Mini");
        for (int id : c.reveals) {
            AnyCard()->OnClick(id);
            // Frames run after each reveal so that the ids arrive one after the other, not all
            // within one frame.
            RunFrames(2);
        }
        EXPECT_EQ(BellaMini::instance->won(), c.wins) << c.reveals.size() << " reveals";
    }
}

TEST_F(CardPairs, AWinPaysItsGoldAndGemsAndLoadsTheNextGame) {
    struct Case {
        const char* scene;
        int gold;
        int next;
    };
    const Case cases[] = {{"Bella Mini", 20000, 12}, {"Alice", 120000, 0}};
    for (const Case& c : cases) {
        Prefs::SetInt("NewAllGold", 500);
        Prefs::SetInt("Gems", 0);
        // The first pass brings whichcard to -1, the value the wait below looks for; left there,
        // it could end the second wait at once.
        BellaMini::whichcard = 0;
        Open(c.scene);
        // Two seconds before the time-out: the win still counts, the clock stops.
        BellaMini::timer = 2.0f;
        AnyCard()->OnClick(5);
        // Longer than the 2 s left on the clock, so a timer still running would have expired by
        // now.
        RunFor(2.5);
        EXPECT_EQ(BellaMini::instance->coins, c.gold);
        EXPECT_NE(Scenes::Active().index, 16) << "timed out during the win";
        EXPECT_EQ(Stored("NewAllGold"), 500 + c.gold) << "stored as it is won";
        ASSERT_TRUE(RunUntil([] { return BellaMini::whichcard == -1; }, 5)) << c.scene;
        EXPECT_GE(Stored("Gems"), 2);
        EXPECT_LE(Stored("Gems"), 4);
        EXPECT_TRUE(Active("Canvas/Summary")) << "the visit says what it paid first";
        Key("Space"); // Continue
        RunFrames(2);
        EXPECT_EQ(Scenes::Active().index, c.next);
        // Same total as before the summary: leaving the scene must not pay the gold a second time.
        EXPECT_EQ(Stored("NewAllGold"), 500 + c.gold);
    }
}

TEST_F(CardPairs, ATimeOutStoresNothingAndLoadsTheOtherGame) {
    struct Case {
        const char* scene;
        const char* next;
    };
    const Case cases[] = {{"Bella Mini", "BellNAntonie"}, {"BellNAntonie", "Alice"}};
    for (const Case& c : cases) {
        Prefs::SetInt("NewAllGold", 500);
        Open(c.scene);
        // Set after Open so that it shortens the clock of the scene now running; 0.3 s then passes
        // the end.
        BellaMini::timer = 0.1f;
        RunFor(0.3);
        EXPECT_TRUE(Active("Canvas/Summary"));
        EXPECT_EQ(At("Canvas/Summary/Frame/Body/Text")->Get<Text>()->text(),
                  "No prize this time.\nBetter luck on the next visit!");
        // No key is pressed here, so the summary has to leave by itself within 4 s.
        ASSERT_TRUE(RunUntil([&] { return Scenes::Active().name == c.next; }, 4)) << c.scene;
        EXPECT_EQ(Stored("NewAllGold"), 500);
    }
}

TEST_F(ThemedFixture, EveryPinataTapPaysATablePrize) {
    Prefs::SetInt("NewAllGold", 0);
    Open("Pinata");
    auto* p = FindObject<pinatascript>();
    ASSERT_GE(p->spins, 3);
    ASSERT_LE(p->spins, 6);
    // Fixes the random count at three taps, on which the gem range at the end depends.
    p->spins = 3;
    int paid = 0;
    for (int tap = 0; tap < 3; ++tap) {
        ASSERT_TRUE(RunUntil([p] { return p->bttn->activeInHierarchy(); }, 5)) << tap;
        Click("Canvas/Pinata");
        EXPECT_TRUE(InTable(p->lastPrize));
        paid += p->lastPrize;
        EXPECT_EQ(p->coins, paid);
        EXPECT_EQ(Stored("NewAllGold"), paid) << "stored as it is won";
        // Calls Tap directly because Click fails the test on a hidden or covered node; the refusal
        // has to come from the game's own check.
        p->Tap(); // a second tap before the next piñata is refused
        EXPECT_EQ(p->coins, paid);
    }
    ASSERT_TRUE(RunUntil([this] { return Active("Canvas/Summary"); }, 5));
    // Exactly one such line means the visit was settled once. It has to be read before scene 0
    // opens, since p belongs to this scene.
    EXPECT_EQ(Log::CountCaptured(LogLevel::Info, "Mini-game paid " + std::to_string(paid) +
                                                     " gold and " + std::to_string(p->gems) +
                                                     " gems"),
              1);
    ASSERT_TRUE(RunUntil([] { return Scenes::Active().index == 0; }, 5));
    EXPECT_EQ(Stored("NewAllGold"), paid);
    // Three taps at 2 to 4 gems each give 6 to 12.
    EXPECT_GE(Stored("Gems"), 6);
    EXPECT_LE(Stored("Gems"), 12);
}

} // namespace
} // namespace gild::test
