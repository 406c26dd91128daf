/*
 * Works the home menu as a returning player would: switches, panels, the privacy link and the ways
 * into other scenes. Click goes through the pointer and is used where the menu stays, while Press
 * invokes a button's action directly on the way to another scene. The active scene's index tells
 * where the player is: 1 is home and 7 the casino. The casino opens about 3 s after its button, so
 * checks come on either side of that time.
 */
#include "engine/Engine.h"
#include "engine/GameData.h"
#include "engine/ui/Text.h"
#include "platform/Prefs.h"
#include "shell/HomeFixture.h"
#include "shell/ShellContent.h"
#include "shell/WebLink.h"
#include "support/EngineFixture.h"

#include <cstdlib>
#include <filesystem>

namespace gild {
namespace {

class HomeMenuTest : public test::HomeFixture {
protected:
    // A returning player on a later visit: the menu is usable at once.
    void BeforeOpen() override {
        Prefs::SetInt("Login", 1);
        NewMenuManager::firsttime = 1;
    }
    void TearDown() override {
        // The privacy test's opener holds a reference to its local vector, so it must not outlive
        // the test; the environment variable would also reach later tests in the process.
        WebLink::SetOpener({});
        unsetenv("GILD_PRIVACY_URL");
        HomeFixture::TearDown();
    }
    const std::string kSwitches = "Canvas/SettingsPanel/Frame/Body/";

    void ExpectTheCasinoOpensThroughTheLoadingScreen() {
        Press("Canvas/Areas/Casino");
        EXPECT_FALSE(Shown("Canvas/ComingSoonPanel"));
        EXPECT_TRUE(Shown("Canvas/LoadingScreen"));
        // At 2.8 s home is still active, at 3.1 s the casino is.
        RunFor(2.8);
        EXPECT_EQ(Scenes::Active().index, 1);
        RunFor(0.3);
        EXPECT_EQ(Scenes::Active().index, 7);
    }
};

TEST_F(HomeMenuTest, SettingsSwitchesStoreAndMuteTheHomeScenesSounds) {
    OpenHome();
    Click("Canvas/Bar/Settings");
    ASSERT_TRUE(Shown("Canvas/SettingsPanel"));
    EXPECT_TRUE(Shown(kSwitches + "SoundRow/Switch/On"));

    Click(kSwitches + "SoundRow/Switch");
    EXPECT_EQ(Prefs::GetInt("Sound", -1), 0);
    EXPECT_TRUE(Shown(kSwitches + "SoundRow/Switch/Off"));
    for (const char* effect : {"Sound/Click", "Sound/Welcome", "Sound/WelcomeAgain"}) {
        EXPECT_TRUE(SourceAt(effect)->mute()) << effect;
    }
    EXPECT_FALSE(SourceAt("Music")->mute());

    Click(kSwitches + "MusicRow/Switch");
    EXPECT_EQ(Prefs::GetInt("Music", -1), 0);
    EXPECT_TRUE(SourceAt("Music")->mute());

    // The next visit starts muted.
    ReloadHome();
    EXPECT_TRUE(SourceAt("Sound/Click")->mute());
    EXPECT_TRUE(SourceAt("Music")->mute());
}

TEST_F(HomeMenuTest, ThePrivacyLinkOpensTheBuildSettingsWebAddressOnly) {
    std::vector<std::string> opened;
    // Records the address in place of opening it; returning true reports success to the caller.
    WebLink::SetOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    setenv("GILD_PRIVACY_URL", "https://gildmere.example/privacy", 1);
    OpenHome();
    Click("Canvas/Bar/Settings");
    Click(kSwitches + "PrivacyPolicy");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://gildmere.example/privacy");

    // The same click with a file address must not reach the opener, so the count stays at 1 and
    // the panel shows a message.
    setenv("GILD_PRIVACY_URL", "file:///etc/passwd", 1);
    Click("Canvas/SettingsPanel/Frame/Close");
    ReloadHome();
    Click("Canvas/Bar/Settings");
    Click(kSwitches + "PrivacyPolicy");
    EXPECT_EQ(opened.size(), 1u) << "not a web address";
    EXPECT_EQ(At(kSwitches + "PrivacyStatus")->Get<Text>()->text(),
              "The privacy policy could not be opened here.");
}

// Areas join the game as their scenes are built: until then an area wears a SOON badge and
// opens the coming-soon panel instead of leaving the menu.
TEST_F(HomeMenuTest, AnAreaNotInTheGameYetOpensComingSoon) {
    OpenHome();
    const ShellContent content = ShellContent::Read();
    // The key finds the area's scene index in the content. The two bar buttons have none, so their
    // badge is not compared with the registry.
    const std::pair<const char*, const char*> areas[] = {
        {"Areas/Town", "town"},        {"Areas/MiniGames", "mini_games"},
        {"Areas/Runner", "runner"},    {"Areas/Balloon", "balloon"},
        {"Areas/Shop", "shop"},        {"Areas/FortuneWheel", "fortune_wheel"},
        {"Bar/DailyRewards", nullptr}, {"Bar/Notifications", nullptr}};
    for (const auto& [area, key] : areas) {
        const std::string button = std::string("Canvas/") + area;
        const bool soon = FindByName(button + "/Soon") != nullptr; // active nodes only
        if (key != nullptr) {
            // The badge and a registered scene exclude each other: an area has exactly one of
            // them.
            const bool built = engine().registry().ByIndex(content.AreaScene(key)) != nullptr;
            EXPECT_EQ(soon, !built) << area;
        }
        if (!soon) {
            continue; // in the game: another test opens it
        }
        Click(button);
        EXPECT_TRUE(Shown("Canvas/ComingSoonPanel")) << area;
        Click("Canvas/ComingSoonPanel/Frame/Body/OK");
        EXPECT_FALSE(Shown("Canvas/ComingSoonPanel")) << area;
    }
    // Longer than the loading screen's 3 s, so a click that had started a scene change would show
    // here.
    RunFor(3.5);
    EXPECT_EQ(Scenes::Active().index, 1);
}

TEST_F(HomeMenuTest, AnAreaInTheGameOpensThroughTheLoadingScreen) {
    OpenHome();
    ExpectTheCasinoOpensThroughTheLoadingScreen();
}

// Without its content file the menu plays on the built-in values: the Casino opens.
TEST_F(HomeMenuTest, WithoutTheShellContentFileTheCasinoStillOpens) {
    // A data folder with the game's art and an empty content folder.
    const auto root = test::MakeTempDir("gild-no-content");
    std::filesystem::create_directory(root / "content");
    // Linked before Use switches the data folder, so the art still comes from the usual place.
    std::filesystem::create_directory_symlink(GameData::Asset(""), root / "assets");
    GameData::Use(root);
    OpenHome();
    // The home scene is built by now, so the casino can load from the normal data; remove_all
    // deletes the link, not the art behind it.
    GameData::Reset();
    std::filesystem::remove_all(root);
    ExpectTheCasinoOpensThroughTheLoadingScreen();
}

TEST_F(HomeMenuTest, ATableGamesPlayOpensTheCasinoOnThatGame) {
    const struct {
        const char* tile;
        const char* panel;
        const char* game;
    } cases[] = {
        {"CoinTile", "Coingame", "CoinFlip"},
        {"WheelTile", "Wheelgame", "ColourWheel"},
        {"DiceTile", "Dicegame", "BigOrSmall"},
    };
    for (const auto& c : cases) {
        // The pass before ended in the casino, so each one loads home afresh.
        OpenHome();
        Press(std::string("Canvas/Games/") + c.tile);
        Press(std::string("Canvas/") + c.panel + "/Frame/Body/Play");
        RunFor(3.2);
        ASSERT_EQ(Scenes::Active().index, 7) << c.panel;
        RunFrames(2);
        EXPECT_TRUE(Shown(std::string("Canvas/") + c.game)) << c.panel;
        EXPECT_FALSE(Shown("Canvas/GameSelect")) << c.panel;
        Press(std::string("Canvas/") + c.game + "/Header/Nav/Back");
        EXPECT_TRUE(Shown("Canvas/GameSelect")) << "back in the casino, the chooser";
    }
}

TEST_F(HomeMenuTest, AnUnlockedMachineRemembersTheWayBack) {
    // 50 spins is the threshold that opens the first machine.
    Prefs::SetInt("noofgames", 50);
    // A one-node scene under index 4 gives the machine somewhere to go; it has to be registered
    // before the button is pressed.
    engine().registry().Add({4, "LineSlot", {}, [](Engine& e) { e.CreateNode("Reels"); }});
    OpenHome();
    Click("Canvas/Areas/Slots");
    Press("Canvas/SlotMenu/Frame/Body/Machines/Slot1");
    EXPECT_EQ(Scenes::Active().index, 4);
    // Index 1 is home, where the machine's way back leads.
    EXPECT_EQ(Prefs::GetInt("lastscene", -1), 1);
}

TEST_F(HomeMenuTest, EveryPanelOpensAndCloses) {
    OpenHome();
    struct Case {
        const char* button;
        const char* panel;
    };
    const Case cases[] = {
        {"Canvas/Bar/Settings", "Canvas/SettingsPanel"},
        {"Canvas/Bar/HowTo", "Canvas/HowToPanel"},
        {"Canvas/Bar/AboutUs", "Canvas/AboutUsPanel"},
        {"Canvas/Bar/DailyRewards", "Canvas/ComingSoonPanel"},
        {"Canvas/Games/CoinTile", "Canvas/Coingame"},
        {"Canvas/Games/DiceTile", "Canvas/Dicegame"},
        {"Canvas/Games/SlotTile", "Canvas/Slotgame"},
        {"Canvas/Games/WheelTile", "Canvas/Wheelgame"},
        {"Canvas/Areas/Slots", "Canvas/SlotMenu"},
    };
    for (const Case& c : cases) {
        // Each panel is closed before the next button is clicked, so no open panel lies over the
        // bar or the tiles.
        Click(c.button);
        EXPECT_TRUE(Shown(c.panel)) << c.button;
        Click(std::string(c.panel) + "/Frame/Close");
        EXPECT_FALSE(Shown(c.panel)) << c.panel;
    }
}

TEST_F(HomeMenuTest, ThePirateMachineAnnouncesItself) {
    // 400 spins opens all seven machines, so Slot7 takes the click.
    Prefs::SetInt("noofgames", 400);
    OpenHome();
    Click("Canvas/Areas/Slots");
    Click("Canvas/SlotMenu/Frame/Body/Machines/Slot7");
    EXPECT_TRUE(Shown("Canvas/SlotMenu/PiratesComingSoon"));
    Click("Canvas/SlotMenu/PiratesComingSoon/Frame/Body/OK");
    EXPECT_FALSE(Shown("Canvas/SlotMenu/PiratesComingSoon"));
}

} // namespace
} // namespace gild
