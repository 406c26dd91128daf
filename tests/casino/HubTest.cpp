// The casino hub: which screen it opens on, the saved state it reads and writes, the level
// bars, the congratulation effect, the sound switch, the loader and the back key.

#include "CasinoFixture.h"
#include "casino/CasinoFormat.h"
#include "casino/LevelLoader.h"
#include "casino/SoundManager.h"
#include "engine/Scenes.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gmock/gmock.h>

namespace gild::test {
namespace {

// Fixture of the hub tests. They drive GameManager and the on-screen controls, then compare the
// panels with the saved keys. The open game is a number: 0 for the chooser, 1 for the wheel, 2 for
// the coin, 3 for the dice and 4 for the spinner.
class Hub : public CasinoFixture {
protected:
    std::string TextAt(const std::string& path) { return At(path)->Get<Text>()->text(); }
};

// The open game found at the start and the panel it must bring up.
struct StartCase {
    const char* name;
    int gameopen;
    bool chooser;
    const char* panel; // the panel shown, or ""
};

const StartCase kStartCases[] = {
    {"no_game_open", 0, true, ""},
    {"wheel_open", 1, false, "Canvas/ColourWheel"},
    {"coin_open", 2, false, "Canvas/CoinFlip"},
    {"spinner_open", 4, false, "Canvas/LuckySpinner"},
};

class HubStart : public Hub, public ::testing::WithParamInterface<StartCase> {};

TEST_P(HubStart, OpensTheChooserOrTheLastGame) {
    // Set before the scene opens, and OpenCasino is called without a game so that it leaves this
    // value alone.
    GameManager::gameopen = GetParam().gameopen;
    OpenCasino();
    EXPECT_EQ(Active("Canvas/GameSelect"), GetParam().chooser);
    for (const char* panel :
         {"Canvas/ColourWheel", "Canvas/CoinFlip", "Canvas/BigOrSmall", "Canvas/LuckySpinner"}) {
        // All four panels are checked, so a second one left open also fails. An empty name matches
        // none of them, which means that under the chooser all four must be closed.
        EXPECT_EQ(Active(panel), std::string(panel) == GetParam().panel) << panel;
    }
}

INSTANTIATE_TEST_SUITE_P(Gameopen, HubStart, ::testing::ValuesIn(kStartCases),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(Hub, FirstVisitStoresItsKeysAndShowsGemsAndOnlinePlayers) {
    OpenCasino(2);
    EXPECT_EQ(Prefs::GetInt("FirstTimePlaying", 0), 1);
    EXPECT_EQ(Prefs::GetInt("LastScene", -1), 7); // the coin shop comes back to the hub
    EXPECT_EQ(Prefs::GetInt("ShowShop", -1), 0);
    EXPECT_EQ(TextAt("Canvas/CoinFlip/Header/Gems/Value"), "0");
    // Only the ending is compared, since the number of players is not fixed.
    EXPECT_THAT(TextAt("Canvas/CoinFlip/Header/Online/Text"), ::testing::EndsWith(" online"));
    EXPECT_EQ(TextAt("Canvas/CoinFlip/Header/Wallet/Value"), "100,000");
    // The static copy of the wallet must agree with the text, which groups the thousands.
    EXPECT_EQ(GameManager::playerGoldInt, 100000);
}

TEST_F(Hub, TheMirrorFollowsTheWalletEveryFrame) {
    OpenCasino();
    // Written straight into the saved wallet, past the game, so only the regular update can carry
    // it to the copy and the text, and one frame has to be enough.
    Prefs::SetInt("NewAllGold", 1234567);
    RunFrames(1);
    EXPECT_EQ(GameManager::playerGoldInt, 1234567);
    EXPECT_EQ(TextAt("Canvas/Menu/Wallet/Value"), "1,234,567");
}

// Puts saved progress in place before the hub opens, so the tests see what it reads and not what
// it was told later.
class SavedLevels : public Hub {
    void BeforeOpen() override {
        // The base goes first, so the values below have the last word.
        Hub::BeforeOpen();
        Prefs::SetInt("Game1Level", 3);
        Prefs::SetFloat("Game1Bar", 0.4f);
        Prefs::SetInt("Game4Level", 7);
    }
};

TEST_F(SavedLevels, TheHubShowsEachGamesSavedLevelAndBar) {
    OpenCasino(1);
    EXPECT_EQ(TextAt("Canvas/ColourWheel/Header/Level/Text"), "LEVEL 3");
    EXPECT_FLOAT_EQ(At("Canvas/ColourWheel/Header/Level/Bar")->Get<Image>()->fillAmount(), 0.4f);
    EXPECT_EQ(TextAt("Canvas/LuckySpinner/Header/Level/Text"), "LEVEL 7");
    // No level was saved for the coin, and a missing key counts as level 0.
    EXPECT_EQ(TextAt("Canvas/CoinFlip/Header/Level/Text"), "LEVEL 0");
}

TEST_F(Hub, TenRoundsOfGame3RaiseItsLevelByOne) {
    OpenCasino();
    // Nine rounds of a tenth each bring the bar to 0.9. The comparison allows for float rounding,
    // as a tenth has no exact binary form.
    for (int i = 0; i < 9; ++i) {
        GameManager::instance->Game3Spin();
    }
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Game3Bar", -1), 0.9f);
    // The tenth round fills the bar, which raises the level to 1 and starts the bar again from
    // empty, so a full bar is never what gets stored.
    GameManager::instance->Game3Spin();
    EXPECT_EQ(TextAt("Canvas/BigOrSmall/Header/Level/Text"), "LEVEL 1");
    EXPECT_FLOAT_EQ(At("Canvas/BigOrSmall/Header/Level/Bar")->Get<Image>()->fillAmount(), 0.0f);
    EXPECT_EQ(Prefs::GetInt("Game3Level", -1), 1);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Game3Bar", -1), 0.0f);
}

TEST_F(Hub, TheCongratulationEffectEndsFiveSecondsAfterTheFirstWin) {
    OpenCasino();
    GameManager::instance->CongratsEffectToggle();
    EXPECT_TRUE(Active("Canvas/Congrats/Title"));
    RunFor(2.0);
    // A second win at 2.0 seconds must not extend the effect. At 4.9 seconds it still shows and at
    // 5.1 it is gone; had the time started again, it would last until 7.0.
    GameManager::instance->CongratsEffectToggle();
    RunFor(2.9);
    EXPECT_TRUE(Active("Canvas/Congrats/Title"));
    RunFor(0.2);
    // The effect is made of four parts, and none may stay behind when it ends.
    for (const char* part : {"Glow", "Title", "CoinsLeft", "CoinsRight"}) {
        EXPECT_FALSE(Active(std::string("Canvas/Congrats/") + part)) << part;
    }
}

TEST_F(Hub, TheSelectionBannerStaysInvisibleUntilSomethingIsChosen) {
    OpenCasino(2);
    // Looked at before each of the twenty frames, so a banner that flashes up for a single frame
    // is caught too.
    for (int frame = 0; frame < 20; ++frame) {
        ASSERT_EQ(At("Canvas/Banner")->Get<CanvasGroup>()->alpha, 0.0f) << "frame " << frame;
        RunFrames(1);
    }
}

TEST_F(Hub, LeavingTheGameEndsItsCelebration) {
    OpenCasino(2);
    GameManager::instance->CongratsEffectToggle();
    // No time passes between the two calls: leaving has to end the effect itself and not wait for
    // its five seconds.
    GameManager::instance->BackToGames();
    EXPECT_FALSE(Active("Canvas/Congrats/Title"));
}

TEST_F(Hub, TheSoundSwitchStoresTheStateAndSwitchesTheSources) {
    OpenCasino(1);
    SoundManager* sound = SoundManager::instance;
    ASSERT_NE(sound, nullptr);
    // A fresh install: the one sound setting (Settings' "Sound") is on, and the icons say so.
    auto expectOn = [&] {
        for (AudioSource* s : {sound->musicSource, sound->Winmusicsoure, sound->losemusicsource}) {
            EXPECT_TRUE(s->enabled());
            EXPECT_FALSE(s->mute());
        }
        EXPECT_TRUE(sound->musicSource->isPlaying());
        EXPECT_TRUE(At("Canvas/CoinFlip/Header/Sound/Switch/Icon")->activeSelf());
        EXPECT_FALSE(Active("Canvas/ColourWheel/Header/Sound/Switch/Off"));
    };
    expectOn();
    Click("Canvas/ColourWheel/Header/Sound/Switch");
    // The speaker has no setting of its own; it writes the same key that Settings uses.
    EXPECT_EQ(Prefs::GetInt("Sound", -1), 0) << "the speaker changes Settings' sound";
    // Off disables the source, which is why expectOn checks the enabled state as well as the mute
    // flag.
    EXPECT_FALSE(sound->musicSource->enabled());
    EXPECT_TRUE(Active("Canvas/ColourWheel/Header/Sound/Switch/Off"));
    Click("Canvas/ColourWheel/Header/Sound/Switch");
    EXPECT_EQ(Prefs::GetInt("Sound", -1), 1);
    expectOn();
}

TEST_F(Hub, SoundCallerIgnoresOtherValues) {
    OpenCasino();
    // The key here is the lower-case "sound", not the "Sound" that the switch stores. Neither 0
    // nor 3 may create it.
    for (int v : {0, 3}) {
        GameManager::instance->SoundCaller(v);
        EXPECT_FALSE(Prefs::HasKey("sound")) << v;
    }
}

// The progress a load reports, and the bar and text it must become. The bar is the reported value
// divided by 0.9 and capped at 1: 0.45 gives 0.5, while 0.9 and 1.0 both give a full bar.
struct ProgressCase {
    float reported;
    float bar;
    const char* text;
};

// Needs no scene, as both functions under test work on plain numbers.
class LoaderProgress : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(LoaderProgress, BarAndTextFollowTheLoad) {
    const float bar = LevelLoader::BarFraction(GetParam().reported);
    // The tolerance covers the third, which the table gives with six digits only.
    EXPECT_NEAR(bar, GetParam().bar, 1e-6);
    EXPECT_EQ(FormatPercent(bar), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Loads, LoaderProgress,
                         ::testing::Values(ProgressCase{0.0f, 0.0f, "0%"},
                                           ProgressCase{0.3f, 0.333333f, "33%"},
                                           ProgressCase{0.45f, 0.5f, "50%"},
                                           ProgressCase{0.9f, 1.0f, "100%"},
                                           ProgressCase{1.0f, 1.0f, "100%"}));

TEST_F(Hub, TheLoaderShowsItsProgressUntilTheSceneChanges) {
    OpenCasino();
    ASSERT_TRUE(LevelLoader::instance->LoadLevel(1));
    EXPECT_TRUE(Active("Canvas/Loader/Screen"));
    std::vector<std::string> shown;
    // Ends when the scene changes, or after ten frames if the load never finishes, so the test
    // cannot hang.
    for (int i = 0; i < 10 && Scenes::Active().name == "Casino"; ++i) {
        const std::string t = TextAt("Canvas/Loader/Screen/Progress");
        // A text that stays for several frames is kept once, so the list holds the steps and not
        // the frames.
        if (shown.empty() || shown.back() != t) {
            shown.push_back(t);
        }
        RunFrames(1);
    }
    // Has to stop the test on failure: the copy below reads three entries and would run past the
    // end of a shorter list.
    ASSERT_GE(shown.size(), 3u);
    // Reported values of 0, 0.3 and 0.6 divided by 0.9 give 0, 33 and 67 percent. What follows is
    // not compared, because the scene may change before another text is seen.
    EXPECT_THAT(std::vector<std::string>(shown.begin(), shown.begin() + 3),
                ::testing::ElementsAre("0%", "33%", "67%"));
    EXPECT_EQ(Scenes::Active().name, "Home");
}

// Every "+" on a wallet goes to the coin shop, whatever the balance; the shop comes back
// to the hub through "LastScene".
struct PlusCase {
    const char* name;
    int game; // 0: the chooser's menu
    const char* plus;
};
// One row for the chooser and one for each game, since every one of them has a wallet of its own.
const PlusCase kPlusCases[] = {
    {"menu", 0, "Canvas/Menu/Wallet/Shop"},
    {"wheel", 1, "Canvas/ColourWheel/Header/Wallet/Shop"},
    {"coin", 2, "Canvas/CoinFlip/Header/Wallet/Shop"},
    {"dice", 3, "Canvas/BigOrSmall/Header/Wallet/Shop"},
    {"spinner", 4, "Canvas/LuckySpinner/Header/Wallet/Shop"},
};

class WalletPlus : public Hub, public ::testing::WithParamInterface<PlusCase> {};

TEST_P(WalletPlus, GoesToTheCoinShop) {
    // Registers a scene with a single node under the coin shop's number, so that the loader has
    // somewhere to go.
    engine().registry().Add(
        {LevelLoader::kCoinShopScene, "CoinShop", {}, [](Engine& e) { e.CreateNode("Shop"); }});
    OpenCasino(GetParam().game);
    // Opening the hub stores 7 here already. Overwriting it makes sure that the 7 checked below
    // comes from the click.
    Prefs::SetInt("LastScene", 0);
    Click(GetParam().plus);
    // The plus leads straight to the shop; the pop-up belongs to a lack of gold.
    EXPECT_FALSE(Active("Canvas/ShopPopUp"));
    EXPECT_EQ(Prefs::GetInt("LastScene", -1), 7);
    EXPECT_TRUE(RunUntil([] { return Scenes::Active().name == "CoinShop"; }, 5));
}

INSTANTIATE_TEST_SUITE_P(EveryWallet, WalletPlus, ::testing::ValuesIn(kPlusCases),
                         [](const auto& c) { return std::string(c.param.name); });

// The coin shop is in the game: the pop-up's shop button and every "+" open it, and its
// back button returns to the table the player left, with that game open.
struct ShopTripCase {
    const char* name;
    int game;
    bool throughPopUp; // "Not enough gold" shown first
    const char* way;   // the control that opens the shop
    const char* table;
};
const ShopTripCase kShopTrips[] = {
    {"pop_up_on_the_wheel", 1, true, "Canvas/ShopPopUp/Dialog/Shop", "Canvas/ColourWheel"},
    {"plus_on_the_dice", 3, false, "Canvas/BigOrSmall/Header/Wallet/Shop", "Canvas/BigOrSmall"},
};

class ShopTrip : public Hub, public ::testing::WithParamInterface<ShopTripCase> {};

TEST_P(ShopTrip, TheCoinShopsBackReturnsToTheTable) {
    const ShopTripCase& c = GetParam();
    OpenCasino(c.game);
    // Also called with false, which keeps the pop-up closed for the way through the plus.
    GameManager::instance->ShopPopUpToggle(c.throughPopUp);
    Click(c.way);
    EXPECT_EQ(Prefs::GetInt("ShowShop", -1), 1);
    ASSERT_TRUE(RunUntil([] { return Scenes::Active().name == "CoinShop"; }, 10));
    RunFrames(2);
    Click("Canvas/Top/Back");
    ASSERT_TRUE(RunUntil([] { return Scenes::Active().name == "Casino"; }, 5));
    RunFrames(2);
    EXPECT_TRUE(Active(c.table));
    // The pop-up that led to the shop must not wait on the table after the return, and the chooser
    // must not come up in its place.
    EXPECT_FALSE(Active("Canvas/ShopPopUp"));
    EXPECT_FALSE(Active("Canvas/GameSelect"));
}

INSTANTIATE_TEST_SUITE_P(Ways, ShopTrip, ::testing::ValuesIn(kShopTrips),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(Hub, TheBackKeyClosesThePopUpThenTheGameThenTheCasino) {
    // Three layers are open: the pop-up, over the coin, inside the casino. Each press may close
    // just the topmost one, so the coin has to survive the first press.
    OpenCasino(2);
    GameManager::instance->ShopPopUpToggle(true);
    Key("Escape");
    EXPECT_FALSE(Active("Canvas/ShopPopUp"));
    EXPECT_TRUE(Active("Canvas/CoinFlip"));
    Key("Escape");
    EXPECT_TRUE(Active("Canvas/GameSelect"));
    // The saved game goes back to 0 with the panel, otherwise the next visit would open the coin
    // again.
    EXPECT_EQ(GameManager::gameopen, 0);
    Key("Escape");
    RunFrames(1);
    EXPECT_EQ(Scenes::Active().name, "Home");
}

// The back key while a result shows: the round is over, so it closes the result and leaves.
TEST_F(Hub, TheBackKeyOverAResultClosesItAndLeavesTheGame) {
    OpenCasino(2);
    At("Canvas/CoinFlip/Table/BttnsPanel/BetRow/Bet")->Get<InputField>()->SetText("100");
    Click("Canvas/CoinFlip/Table/BttnsPanel/Flip");
    // The coin is in the air and the bet is taken, so the key is refused and a notice tells the
    // player.
    Key("Escape");
    EXPECT_TRUE(Active("Canvas/CoinFlip")) << "refused while the coin is in the air";
    EXPECT_TRUE(Active("Canvas/Notice"));
    // The flip is random, so either result ends the wait.
    ASSERT_TRUE(RunUntil(
        [this] {
            return Active("Canvas/CoinFlip/Table/WinScreen") ||
                   Active("Canvas/CoinFlip/Table/LoseScreen");
        },
        5));
    // One press does both here: it closes the result and leaves the game.
    Key("Escape");
    EXPECT_TRUE(Active("Canvas/GameSelect"));
    EXPECT_EQ(GameManager::gameopen, 0);
    // SelectGame counts from 0 while gameopen counts from 1, so 1 is the coin. Coming back must
    // show a fresh table with its buttons and navigation, not the old result.
    GameManager::instance->SelectGame(1);
    RunFrames(2);
    EXPECT_FALSE(Active("Canvas/CoinFlip/Table/WinScreen"));
    EXPECT_FALSE(Active("Canvas/CoinFlip/Table/LoseScreen"));
    EXPECT_TRUE(Active("Canvas/CoinFlip/Table/BttnsPanel"));
    EXPECT_TRUE(Active("Canvas/CoinFlip/Header/Nav"));
}

TEST_F(Hub, LeavingForAnotherSceneKeepsTheOpenGameLeavingHomeForgetsIt) {
    OpenCasino(2);
    // Any scene but Home keeps the open game, so the player finds the table again on returning.
    GameManager::instance->newleve(90);
    RunFrames(2);
    EXPECT_EQ(GameManager::gameopen, 2);
    // Opened without naming a game, so the coin can only come from the value that was kept.
    OpenCasino();
    EXPECT_TRUE(Active("Canvas/CoinFlip"));
    // Scene 1 is Home. Going there ends the visit, so the next one starts at the chooser.
    GameManager::instance->newleve(1);
    RunFrames(2);
    EXPECT_EQ(GameManager::gameopen, 0);
}

} // namespace
} // namespace gild::test
