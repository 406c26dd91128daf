// The kit's dialogs over the slot screen and the lobby: the modal flag follows the dialogs
// that are open, a result banner closing under a dialog leaves that dialog working, and one
// Escape closes one thing.

#include "KitSlotScreenFixture.h"

#include <engine/Node.h>
#include <engine/RoundInPlay.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Selectable.h>
#include <platform/Prefs.h>
#include <slotkit/SceneSlotGame.h>
#include <slotkit/SlotGame.h>
#include <slotkit/UICard.h>
#include <slotkit/UIDoubleGame.h>
#include <slotkit/UISGMessage.h>
#include <slotkit/UISGSplash.h>
#include <slotkit/VexaSetting.h>

#include <functional>
#include <gtest/gtest.h>

namespace {

using Vexa::SceneSlotGame;
using Vexa::SlotGame;

class KitDialogsTest : public gild::test::KitSlotScreenFixture {
protected:
    bool Open(const std::string& path) { return At(path)->activeSelf(); }
    // A banner over whatever is open, left to close itself; the machine hears of it.
    void BannerComesAndGoes(int kind) {
        Vexa::UISGSplash::instance->fLife = 0.3f; // how long it shows is not tested here
        game->SplashActive = kind;
        game->InSplashShow = true;
        Vexa::UISGSplash::Show(kind);
        RunFrames(2);
        ASSERT_TRUE(Open("Canvas/Splash"));
        ASSERT_TRUE(RunUntil([&] { return !Open("Canvas/Splash"); }, 3));
        RunFor(0.6);
    }
};

// Every banner kind closing while each dialog is open: the flag stays 1, the dialog still
// answers its controls, and then a single Escape closes that dialog and nothing else.
TEST_F(KitDialogsTest, ABannerClosingUnderADialogLeavesItOpenAndWorking) {
    struct Dialog {
        const char* name;
        const char* node;
        std::function<void()> open;
        std::function<void()> use; // uses the dialog and checks that it acted
        bool closedByUse;
    };
    int answer = -2;
    const Dialog dialogs[] = {
        {"shop", "Canvas/Shop", [&] { Click("Canvas/TopBar/Buy"); },
         [&] {
             const float before = game->Gold;
             Click("Canvas/Shop/Frame/Body/Item2");
             Click("Canvas/Shop/Frame/Buy");
             EXPECT_EQ(game->Gold, before + 57) << "Buy adds its credit";
         },
         true},
        {"options", "Canvas/Option", [&] { Click("Canvas/TopBar/Menu"); },
         [&] {
             const int32_t before = Vexa::VexaSetting::SoundVolume;
             Click("Canvas/Option/Frame/Body/SoundToggle");
             EXPECT_NE(Vexa::VexaSetting::SoundVolume, before);
         },
         false},
        {"pay table", "Canvas/PayTable", [&] { Click("Canvas/TopBar/PayTable"); },
         [&] {
             // The page: where both lists stand (the shorter one stops at its last page).
             auto page = [&] {
                 return At("Canvas/PayTable/Frame/Body/Symbols/Top/Content")->localPosition.y +
                        At("Canvas/PayTable/Frame/Body/Lines/Top/Content")->localPosition.y;
             };
             const float before = page();
             Click("Canvas/PayTable/Frame/Next");
             EXPECT_NE(page(), before) << "Next turns the page";
         },
         false},
        {"message box", "Canvas/Message",
         [&] {
             answer = -2;
             Vexa::UISGMessage::Show("Error", "Slot is in spin now.", Vexa::MsgType::Ok,
                                     [&](int32_t v) { answer = v; });
         },
         [&] {
             Click("Canvas/Message/Frame/OK");
             EXPECT_EQ(answer, 0) << "OK reaches the listener";
         },
         true},
        {"double-up", "Canvas/DoubleGame",
         [&] {
             game->gameResult.GameWin = 10;
             Vexa::UIDoubleGame::Show(10);
         },
         [&] {
             const float before = game->Gold;
             Vexa::UIDoubleGame* dg = Vexa::UIDoubleGame::instance;
             const bool red = Vexa::UICard::isRedColor(dg->CardCenter->Symbol);
             Click(red ? "Canvas/DoubleGame/Dialog/DoubleGroup/Red"
                       : "Canvas/DoubleGame/Dialog/DoubleGroup/Black");
             RunFor(1.2);
             Click("Canvas/DoubleGame/Dialog/Take");
             EXPECT_EQ(game->Gold, before + 10) << "the doubled win is taken";
         },
         true},
    };
    for (const int kind : {0, 1, 3, 4}) {
        for (const Dialog& d : dialogs) {
            SCOPED_TRACE(std::string(d.name) + ", banner kind " + std::to_string(kind));
            d.open();
            RunFor(0.4);
            ASSERT_TRUE(Open(d.node));
            BannerComesAndGoes(kind);
            EXPECT_EQ(SceneSlotGame::uiState, 1) << "the dialog is still open";
            ASSERT_TRUE(Open(d.node));
            d.use();
            RunFor(0.5);
            EXPECT_EQ(Open(d.node), !d.closedByUse);

            if (Open(d.node)) {
                Key("Escape");
                RunFor(0.3);
                EXPECT_FALSE(Open(d.node)) << "Escape closes the dialog";
            } else {
                // Open it again over a banner's close, and leave it with Escape.
                d.open();
                RunFor(0.4);
                BannerComesAndGoes(kind);
                Key("Escape");
                RunFor(0.5); // the message box closes after its pop, the double-up shrinks away
                EXPECT_FALSE(Open(d.node)) << "Escape closes the dialog";
            }
            EXPECT_FALSE(Open("Canvas/Message")) << "the same press opened no quit prompt";
            EXPECT_EQ(SceneSlotGame::uiState, 0);
            game->Gold = 50000;
        }
    }
}

// With no dialog open Escape asks whether to quit, and the next Escape closes the question;
// a second dialog over the first closes first. While a round is in play it asks nothing.
TEST_F(KitDialogsTest, EscapeClosesTheTopmostDialogOnly) {
    Key("Escape");
    RunFor(0.3);
    ASSERT_TRUE(Open("Canvas/Message"));
    EXPECT_EQ(SceneSlotGame::uiState, 1);
    Key("Escape");
    RunFor(0.3);
    EXPECT_FALSE(Open("Canvas/Message"));
    EXPECT_EQ(SceneSlotGame::uiState, 0);

    Click("Canvas/TopBar/Buy");
    Vexa::UISGMessage::Show("Error", "Buy more coins from Menu.", Vexa::MsgType::Ok);
    RunFor(0.3);
    Key("Escape");
    RunFor(0.3);
    EXPECT_FALSE(Open("Canvas/Message"));
    EXPECT_TRUE(Open("Canvas/Shop")) << "the shop beneath stays";
    EXPECT_EQ(SceneSlotGame::uiState, 1);
    Key("Escape");
    RunFor(0.3);
    EXPECT_FALSE(Open("Canvas/Shop"));
    EXPECT_EQ(SceneSlotGame::uiState, 0);

    Click("Canvas/ControlBar/Spin");
    RunFrames(2);
    EXPECT_TRUE(gild::RoundInPlay::Any()) << "the spin is a round in play";
    Key("Escape");
    RunFor(0.3);
    EXPECT_FALSE(Open("Canvas/Message")) << "no quit prompt while the round plays";
    ASSERT_TRUE(RunUntil([&] { return !game->InSpin && !game->InResult; }, 60));
    RunFrames(2);
    if (!game->gameResult.InFreeSpin()) {
        EXPECT_FALSE(gild::RoundInPlay::Any()) << "released once the spin has been shown";
    }
}

// A free-spin series waits while the player has a dialog open, and plays on once it closes.
TEST_F(KitDialogsTest, FreeSpinsWaitForAnOpenDialog) {
    Click("Canvas/TopBar/Buy");
    game->gameResult.FreeSpinCount = 1;
    game->gameResult.FreeSpinTotalCount = 3;
    RunFor(3);
    EXPECT_FALSE(game->InSpin) << "no spin under the shop";
    Key("Escape");
    ASSERT_TRUE(RunUntil([&] { return game->InSpin; }, 1));
    ASSERT_TRUE(RunUntil([&] { return !game->gameResult.InFreeSpin() && !game->InResult; }, 200));
}

// The free-spin ribbon shows from the "Free Spins Won !" banner to the completion banner,
// drawn over the machine (after it), not beneath.
TEST_F(KitDialogsTest, TheFreeSpinRibbonShowsOverTheMachineDuringASeries) {
    gild::Node* ribbon = At("Canvas/FreeSpinRibbon");
    EXPECT_FALSE(ribbon->activeSelf());
    EXPECT_GT(ribbon->SiblingIndex(), At("Canvas/Machine")->SiblingIndex());
    screen->OnSplashShow(3);
    EXPECT_TRUE(ribbon->activeInHierarchy());
    EXPECT_TRUE(At("Canvas/FreeSpinBackground")->activeSelf());
    RunFor(2.5);
    EXPECT_TRUE(ribbon->activeInHierarchy()) << "stays for the series";
    screen->OnSplashShow(4);
    EXPECT_FALSE(ribbon->activeInHierarchy());
    EXPECT_FALSE(At("Canvas/FreeSpinBackground")->activeSelf());
}

// The kit lobby asks whether to quit on Escape and closes the question on the next Escape.
TEST_F(KitDialogsTest, TheLobbysQuitPromptClosesOnEscape) {
    Click("Canvas/TopBar/Menu"); // the options are open as the slot screen is left
    RunFor(0.3);
    LoadScene("Game_Lobby");
    RunFrames(3);
    EXPECT_EQ(SceneSlotGame::uiState, 0) << "no dialog of the lobby is open";
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Key("Escape");
        RunFor(0.3);
        ASSERT_TRUE(Open("Canvas/Message"));
        Key("Escape");
        RunFor(0.3);
        EXPECT_FALSE(Open("Canvas/Message"));
        EXPECT_EQ(SceneSlotGame::uiState, 0);
    }
    Click("Canvas/TopBar/Option");
    RunFor(0.3);
    Key("Escape");
    RunFor(0.3);
    EXPECT_FALSE(Open("Canvas/Option"));
    EXPECT_FALSE(Open("Canvas/Message")) << "the press that closed the options asked nothing";
}

} // namespace
