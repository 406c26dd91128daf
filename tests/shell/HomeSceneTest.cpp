/*
 * Runs the home scene as a player meets it and checks the stored values, the timed opening, music
 * that outlives a scene load, the pop-ups, the back key and the unlocking of slot machines. Prefs
 * and the menu's class-wide values are set before the scene opens, because the menu reads them as
 * it starts. After that the tests drive it with simulated time, clicks, keys and direct calls, and
 * read the outcome from nodes, prefs and the engine's quit flag.
 */
#include "engine/Node.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "platform/Prefs.h"
#include "shell/HomeFixture.h"
#include "shell/ZombieMiniBar.h"
#include "shell/musicnotdestroy.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace gild {
namespace {

using test::HomeFixture;

TEST_F(HomeFixture, FirstLaunchStoresTheStartingGoldTheShopsWayBackAndLevelOne) {
    EXPECT_FALSE(Prefs::HasKey("NewAllGold"));
    OpenHome();
    EXPECT_EQ(Prefs::GetInt("NewAllGold", -1), 10000000);
    EXPECT_EQ(Prefs::GetInt("LastScene", -1), 0);
    EXPECT_EQ(Prefs::GetInt("Level", -1), 1);
    EXPECT_EQ(Menu()->gold, 10000000);
}

TEST_F(HomeFixture, TheGoldAlreadyStoredIsKept) {
    Prefs::SetInt("NewAllGold", 1234);
    OpenHome();
    EXPECT_EQ(Prefs::GetInt("NewAllGold", -1), 1234);
    EXPECT_EQ(Menu()->gold, 1234);
}

TEST_F(HomeFixture, FirstVisitPlaysTheIntroThenCanvasMusicAndWelcome) {
    // A leftover value, so that the zero below proves the home scene cleared it.
    ZombieMiniBar::miniloadvalue = 0.4f;
    OpenHome();
    EXPECT_EQ(ZombieMiniBar::miniloadvalue, 0.0f);
    EXPECT_EQ(NewMenuManager::firsttime, 1);
    EXPECT_TRUE(Shown("Intro/VideoObj"));

    // The checks sit about 0.1 s either side of each event: the canvas at 5 s, the music at 7 s,
    // and the welcome together with the end of the splash at 8 s.
    RunFor(4.9);
    EXPECT_FALSE(Shown("Canvas")) << "the intro holds the screen";
    RunFor(0.2);
    EXPECT_TRUE(Shown("Canvas"));
    EXPECT_TRUE(Shown("Canvas/Splash"));
    EXPECT_TRUE(Shown("Canvas/LoginPanel"));
    // Drawn in child order: the splash shines over the menu, never over a pop-up.
    const int splash = At("Canvas/Splash")->SiblingIndex();
    EXPECT_GT(splash, At("Canvas/Areas")->SiblingIndex());
    EXPECT_LT(splash, At("Canvas/LoginPanel")->SiblingIndex());
    EXPECT_LT(splash, At("Canvas/SlotMenu")->SiblingIndex());

    RunFor(1.8); // 6.9 s
    EXPECT_FALSE(Playing("Music"));
    RunFor(0.2);
    EXPECT_TRUE(Playing("Music"));

    RunFor(0.8); // 7.9 s
    EXPECT_FALSE(Playing("Sound/Welcome"));
    EXPECT_TRUE(Shown("Canvas/Splash"));
    RunFor(0.2);
    EXPECT_TRUE(Playing("Sound/Welcome"));
    EXPECT_FALSE(Playing("Sound/WelcomeAgain"));
    EXPECT_FALSE(Shown("Canvas/Splash")) << "the splash hides 3 s after the canvas shows";
    EXPECT_FALSE(Shown("Intro/VideoObj")) << "the intro has ended";
}

TEST_F(HomeFixture, AReturningPlayerIsWelcomedBackWithoutTheLoginPanel) {
    Prefs::SetInt("Login", 1);
    OpenHome();
    // activeSelf and not Shown: the intro still hides the whole canvas here, so Shown would be
    // false even if the panel were waiting to appear.
    EXPECT_FALSE(At("Canvas/LoginPanel")->activeSelf());
    RunFor(8.1);
    EXPECT_TRUE(Playing("Sound/WelcomeAgain"));
    EXPECT_FALSE(Playing("Sound/Welcome"));
}

TEST_F(HomeFixture, PlayingAsGuestClosesTheLoginPanelForGood) {
    OpenHome();
    RunFor(5.1);
    Click("Canvas/LoginPanel/Frame/Body/PlayAsGuest");
    EXPECT_FALSE(Shown("Canvas/LoginPanel"));
    EXPECT_EQ(Prefs::GetInt("Login", 0), 1);
    // The click left the pointer over the panel's button, so this must be ReloadHome, which moves
    // it away before loading, and not a plain LoadScene.
    ReloadHome();
    EXPECT_FALSE(At("Canvas/LoginPanel")->activeSelf());
}

TEST_F(HomeFixture, ASecondVisitInTheRunHasMusicAtOnceAndNoIntro) {
    OpenHome();
    // The music starts at about 7 s, so by now it has played for roughly half a second, which
    // gives a position to compare after the reload.
    RunFor(7.5);
    AudioSource* first = SourceAt("Music");
    const double playedFor = first->time();
    ASSERT_TRUE(first->isPlaying());

    // The pointer `first` stays usable after this load only because the music object survives it.
    LoadScene("Home");
    RunFrames(2);
    EXPECT_TRUE(Shown("Canvas")) << "no canvas delay";
    EXPECT_FALSE(Shown("Intro/VideoObj"));
    EXPECT_FALSE(Shown("Canvas/Splash"));
    // The copy the second visit brought removed itself; the first plays on, unbroken.
    std::vector<musicnotdestroy*> music = FindObjects<musicnotdestroy>();
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0]->bgmusic, first);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_GT(first->time(), playedFor) << "the music was not started over";
    EXPECT_FLOAT_EQ(first->volume(), 0.6f);
    // The new menu has to point at the surviving source, not at the one its own scene brought.
    EXPECT_EQ(Menu()->Backsound, first);
}

TEST_F(HomeFixture, MusicLeftBeforeItStartedStartsAtOnceOnTheNextVisit) {
    OpenHome();
    // Leaves about 6 s before the music is due. The next visit must not wait out the rest.
    RunFor(1.0);
    LoadScene("Home");
    RunFrames(2);
    EXPECT_TRUE(Playing("Music"));
}

// Escape on the home screen asks before it quits: Cancel, the close button or Escape again
// stays; Enter or OK quits.
TEST_F(HomeFixture, TheBackKeyAsksBeforeItQuits) {
    OpenHome();
    // Each round must end with the prompt closed, since the next one opens it again with Escape.
    for (const std::string stay : {"Cancel", "Close", "Escape"}) {
        SCOPED_TRACE(stay);
        Key("Escape");
        ASSERT_TRUE(At("QuitCanvas/QuitPrompt")->activeInHierarchy());
        if (stay == "Escape") {
            Key("Escape");
        } else if (stay == "Close") {
            Click("QuitCanvas/QuitPrompt/Frame/Close");
        } else {
            Click("QuitCanvas/QuitPrompt/Frame/Body/Cancel");
        }
        EXPECT_FALSE(At("QuitCanvas/QuitPrompt")->activeSelf());
        EXPECT_FALSE(engine().quitRequested());
    }
    Key("Escape");
    // With the prompt open, Return acts as its OK button.
    Key("Return");
    EXPECT_TRUE(engine().quitRequested());
}

TEST_F(HomeFixture, TheQuitPromptsOkQuits) {
    OpenHome();
    Key("Escape");
    Click("QuitCanvas/QuitPrompt/Frame/Body/OK");
    EXPECT_TRUE(engine().quitRequested());
}

TEST_F(HomeFixture, EscapeClosesTheTopmostPopUpBeforeItAsksToQuit) {
    // Keeps the login panel closed, so the settings panel is the only pop-up for Escape to close.
    Prefs::SetInt("Login", 1);
    OpenHome();
    RunFor(5.1); // the menu shows after the intro
    Click("Canvas/Bar/Settings");
    ASSERT_TRUE(At("Canvas/SettingsPanel")->activeSelf());
    Key("Escape");
    EXPECT_FALSE(At("Canvas/SettingsPanel")->activeSelf());
    EXPECT_FALSE(At("QuitCanvas/QuitPrompt")->activeSelf()) << "one press, one act";
    Click("Canvas/Games/CoinTile");
    Key("Return"); // the game panel's Play
    EXPECT_TRUE(At("Canvas/LoadingScreen")->activeSelf());
    EXPECT_FALSE(engine().quitRequested());
}

TEST_F(HomeFixture, TheLaunchSceneOpensHomeAndTheBackKeyQuitsThereToo) {
    LoadScene("Launch");
    // The launch scene is index 0 and home is index 1. The change comes at about 3 s, between the
    // checks at 2.9 s and 3.1 s.
    RunFor(2.9);
    EXPECT_EQ(Scenes::Active().index, 0);
    RunFor(0.2);
    EXPECT_EQ(Scenes::Active().index, 1);

    LoadScene("Launch");
    RunFrames(1);
    // Pressed well before the 3 s are up, so this is the launch scene's own handling: it quits at
    // once, without the prompt.
    Key("Escape");
    EXPECT_TRUE(engine().quitRequested());
}

TEST_F(HomeFixture, ComingBackFromASlotOpensTheSlotMenuUntilItIsClosed) {
    NewMenuManager::fromslot = 1;
    OpenHome();
    EXPECT_TRUE(At("Canvas/SlotMenu")->activeSelf());
    // Closing the slot menu also clears fromslot. If it stayed 1, the next visit would open the
    // slot menu again.
    Menu()->SlotActivve(false);
    EXPECT_EQ(NewMenuManager::fromslot, 0);
    EXPECT_FALSE(At("Canvas/SlotMenu")->activeSelf());
}

// --- the slot unlock table -----------------------------------------------------------

struct UnlockCase {
    int32_t spins;
    int unlocked; // buttons 0 .. unlocked-1 are open
    // In the rows below this is one more than the open buttons: 249 spins open 3 and give level 4.
    int32_t level;
};

// A click on a locked machine says what opens it; the open ones start their machine.
TEST_F(HomeFixture, ALockedMachineSaysWhatOpensIt) {
    NewMenuManager::firsttime = 1; // a later visit: the menu shows at once
    // Enough spins to open the first machine, while buttons 2 and 6 stay locked.
    Prefs::SetInt("noofgames", 120);
    Prefs::SetInt("Login", 1);
    OpenHome();
    Menu()->SlotActivve(true);
    RunFrames(1);
    for (int i : {2, 6}) {
        // Node names count from 1 and the unlock table from 0, so index 2 is Slot3.
        Click("Canvas/SlotMenu/Frame/Body/Machines/Slot" + std::to_string(i + 1));
        EXPECT_THAT(At("Canvas/SlotMenu/Frame/Body/LockedHint")->Get<Text>()->text(),
                    ::testing::HasSubstr(
                        fmt::format("after {} spins on the Zombie Slot",
                                    NewMenuManager::kUnlockTable[static_cast<size_t>(i)].spins)));
    }
}

// Joins the fixture to a table row, so each row gets its own SetUp and a fresh run.
class UnlockTable : public HomeFixture, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockTable, SpinsOnTheZombieSlotUnlockButtonsAndSetTheLevel) {
    const UnlockCase c = GetParam();
    Prefs::SetInt("noofgames", c.spins);
    OpenHome();
    NewMenuManager* menu = Menu();
    // Stops the test here if the count is wrong, before the loop indexes both lists up to 6.
    ASSERT_EQ(menu->SlotButtons.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        const bool open = i < c.unlocked;
        EXPECT_EQ(menu->SlotButtons[static_cast<size_t>(i)]->interactable, open) << "button " << i;
        EXPECT_EQ(menu->Locks[static_cast<size_t>(i)]->activeSelf(), !open) << "lock " << i;
    }
    EXPECT_EQ(Prefs::GetInt("Level", -1), c.level);
}

// 49 and 50 lie either side of the first threshold, 249 is one spin short of the fourth machine,
// and 400 opens all seven. A change to the unlock table's thresholds needs new rows here.
INSTANTIATE_TEST_SUITE_P(Spins, UnlockTable,
                         ::testing::Values(UnlockCase{0, 0, 1}, UnlockCase{49, 0, 1},
                                           UnlockCase{50, 1, 2}, UnlockCase{249, 3, 4},
                                           UnlockCase{400, 7, 8}));

TEST_F(HomeFixture, TheMenuNeverLowersALevelWonInTheSlots) {
    struct Case {
        std::optional<int32_t> stored;
        int32_t spins;
        int32_t want;
    };
    // The wanted level is the larger of the stored one and the table's: 12 against 2 for 50 spins
    // stays 12, and 3 against 5 for 250 spins becomes 5.
    const Case cases[] = {
        {{}, 0, 1},   // nothing stored
        {12, 50, 12}, // raised past the table by full level bars
        {3, 250, 5},  // the table is ahead
        {8, 400, 8},
    };
    // Prefs carry over from row to row and nothing removes Level, so the row with nothing stored
    // must stay first.
    for (const Case& c : cases) {
        if (c.stored) {
            Prefs::SetInt("Level", *c.stored);
        }
        Prefs::SetInt("noofgames", c.spins);
        LoadScene("Home");
        RunFrames(1);
        EXPECT_EQ(Prefs::GetInt("Level", -1), c.want) << "stored " << c.stored.value_or(-1);
    }
}

} // namespace
} // namespace gild
