// The kit's slot screen, its dialogs and the double-up game, played through the real game.

#include "KitSlotScreenFixture.h"

#include <engine/Node.h>
#include <engine/ui/Image.h>
#include <engine/ui/Selectable.h>
#include <engine/ui/Text.h>
#include <engine/ui/Toggle.h>
#include <platform/Prefs.h>
#include <slotkit/SceneSlotGame.h>
#include <slotkit/SlotGame.h>
#include <slotkit/UICard.h>
#include <slotkit/UIDoubleGame.h>
#include <slotkit/UISGMessage.h>
#include <slotkit/UISGPayTable.h>
#include <slotkit/UISGShop.h>
#include <slotkit/UISGSplash.h>
#include <slotkit/VexaSetting.h>

#include <gtest/gtest.h>
#include <set>

namespace {

using Vexa::SceneSlotGame;
using Vexa::SlotGame;
using Vexa::UIDoubleGame;

// Adds two helpers to the shared screen fixture. The tests mix clicks on scene paths with direct
// writes to the game's fields, which lets them reach rare states without waiting for chance.
class SlotScreenTest : public gild::test::KitSlotScreenFixture {
protected:
    std::string Info() { return screen->textInfo->text(); }
    // Waits for both flags, because after the reels stop the game may still be showing its result.
    // On a timeout the assertion returns from this helper alone, and the calling test carries on
    // with a recorded failure.
    void PlayOut() {
        ASSERT_TRUE(RunUntil([&] { return !game->InSpin && !game->InResult; }, 60));
    }
};

TEST_F(SlotScreenTest, StartsReadyWithTheKitBalanceAndFormattedNumbers) {
    EXPECT_EQ(SceneSlotGame::uiState, 0) << "the modal flag is cleared when the screen starts";
    EXPECT_EQ(game->Gold, 50000.0f);
    RunFor(2);
    EXPECT_EQ(TextAt("Canvas/TopBar/Wallet/Amount"), "50,000");
    EXPECT_EQ(TextAt("Canvas/ControlBar/Lines/Value"), "1");
    EXPECT_EQ(TextAt("Canvas/ControlBar/Bet/Value"), "1.00");
    EXPECT_EQ(TextAt("Canvas/ControlBar/TotalBet/Value"), "1.00");
    EXPECT_EQ(TextAt("Canvas/ControlBar/TotalWin/Value"), "0.00");
    EXPECT_FALSE(At("Canvas/ControlBar/Double")->activeSelf());

    // All 25 lines are chosen, then two clicks move the bet from 1.00 to 5.00, so the total is 25
    // * 5.00 = 125.00.
    Click("Canvas/ControlBar/MaxLine");
    Click("Canvas/ControlBar/Bet");
    Click("Canvas/ControlBar/Bet");
    EXPECT_EQ(TextAt("Canvas/ControlBar/Lines/Value"), "25");
    EXPECT_EQ(TextAt("Canvas/ControlBar/Bet/Value"), "5.00");
    EXPECT_EQ(TextAt("Canvas/ControlBar/TotalBet/Value"), "125.00");
    Click("Canvas/ControlBar/Lines");
    EXPECT_EQ(TextAt("Canvas/ControlBar/Lines/Value"), "1")
        << "past the last line: back to the first";
}

// The player's messages, word for word.
TEST_F(SlotScreenTest, MessagesOfTheScreen) {
    // One message box: how to provoke it, its texts, and whether it offers Cancel besides OK.
    struct Case {
        const char* name;
        std::function<void()> act;
        const char* title;
        const char* info;
        bool cancel;
    };
    const Case cases[] = {
        {"quit on Escape", [&] { Key("Escape"); }, "Quit", "Do you want to quit this program ?",
         true},
        {"balance short",
         [&] {
             // With no balance, even the smallest total bet of 1.00 can't be paid, so the click
             // brings up the message instead of a spin.
             game->Gold = 0;
             Click("Canvas/ControlBar/Spin");
         },
         "Error", "Buy more coins from Menu.", false},
        {"spin running",
         [&] {
             // The spin is started on the game itself and the button's handler is then called
             // directly, so the handler runs whether or not the button accepts clicks while the
             // reels turn.
             game->Spin();
             screen->OnButtonSpin();
         },
         "Error", "Slot is in spin now.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        RunFrames(2);
        ASSERT_TRUE(At("Canvas/Message")->activeSelf());
        EXPECT_EQ(TextAt("Canvas/Message/Frame/Ribbon/Title"), c.title);
        EXPECT_EQ(TextAt("Canvas/Message/Frame/Body/Info"), c.info);
        EXPECT_TRUE(At("Canvas/Message/Frame/OK")->activeSelf());
        EXPECT_EQ(At("Canvas/Message/Frame/Cancel")->activeSelf(), c.cancel);
        // The flag is 1 while a dialog is open and must return to 0 after it closes, or the screen
        // would still count as covered.
        EXPECT_EQ(SceneSlotGame::uiState, 1);
        // The quit question is answered with Cancel, so the test doesn't confirm leaving the
        // program. The error boxes have only OK.
        if (c.cancel) {
            Click("Canvas/Message/Frame/Cancel");
        } else {
            Click("Canvas/Message/Frame/OK");
        }
        RunFor(0.3);
        EXPECT_FALSE(At("Canvas/Message")->activeSelf());
        EXPECT_EQ(SceneSlotGame::uiState, 0);
        // The last case leaves a real spin running, and it has to finish before the balance is set
        // back. The second case emptied the balance, which would affect whatever follows.
        PlayOut();
        game->Gold = 50000;
    }
}

// A winning spin names its lines; every fourth winning spin asks for an interstitial and
// losing spins do not count.
TEST_F(SlotScreenTest, WinningSpinsNameTheirLinesAndEveryFourthAsksForAnAd) {
    // Playing all 25 lines makes wins frequent enough to collect eight of them within the limit of
    // 60 spins.
    game->LineSet(25);
    game->WinShowPeriod = 0.05f;         // the line shows are not what is tested here
    game->MinimumRotateDistance = 50.0f; // nor the reels' long run
    // The fields were changed without going through the controls, so the screen is told to refresh
    // itself.
    screen->UpdateUI();
    int winning = 0;
    // Eight wins cover the every-fourth rule twice, at the 4th and the 8th. The spin limit keeps
    // an unlucky run from going on without end, and the check after the loop then fails it.
    for (int spin = 0; spin < 60 && winning < 8; ++spin) {
        // Noted anew before each click, so requests made during an earlier free-spin series don't
        // enter this spin's difference.
        const int asked = screen->interstitialRequests;
        Click("Canvas/ControlBar/Spin");
        ASSERT_TRUE(RunUntil([&] { return !game->InSpin; }, 30));
        // The game clears its flag first; the screen gets one frame to write the line message and
        // make its request.
        RunFrames(1);
        const size_t lines = game->gameResult.Wins.size();
        if (lines > 0) {
            ++winning;
            EXPECT_EQ(Info(), "Win " + std::to_string(lines) + " Lines ");
            EXPECT_EQ(screen->interstitialRequests - asked, winning % 4 == 0 ? 1 : 0) << winning;
        } else {
            EXPECT_EQ(screen->interstitialRequests, asked);
        }
        PlayOut();
        RunFrames(2);
        if (game->gameResult.InFreeSpin()) {
            // A series plays itself; wait for its end.
            ASSERT_TRUE(
                RunUntil([&] { return !game->gameResult.InFreeSpin() && !game->InResult; }, 300));
        }
        EXPECT_TRUE(screen->btnSpin->interactable);
        // The Double button is offered only when there is a win to stake; the small threshold
        // stands in for a comparison of a float with zero.
        EXPECT_EQ(At("Canvas/ControlBar/Double")->activeSelf(), game->gameResult.GameWin > 0.001f);
    }
    EXPECT_EQ(winning, 8);
}

// Free spins play by themselves, each labelled "Free Spin k of n", whatever the balance;
// the controls return only after the series.
TEST_F(SlotScreenTest, FreeSpinSeriesPlaysOnItsOwn) {
    // Writing the counters is enough to start the series: the test clicks nothing. The count is
    // the number of the spin being played, so 1 with a total of 3 means that three spins are due.
    game->gameResult.FreeSpinCount = 1;
    game->gameResult.FreeSpinTotalCount = 3;
    // An empty balance shows that free spins aren't charged: a normal spin would be refused, and a
    // deduction would take the balance below zero.
    game->Gold = 0;
    std::set<std::string> labels;
    ASSERT_TRUE(RunUntil(
        [&] {
            // The condition runs repeatedly while the game plays, so it also gathers each label it
            // sees and checks that the spin button is never usable during a spin. The set drops
            // the repeats.
            labels.insert(Info());
            EXPECT_FALSE(game->InSpin && screen->btnSpin->interactable);
            return !game->gameResult.InFreeSpin() && !game->InSpin && !game->InResult;
        },
        200));
    EXPECT_TRUE(labels.contains("Free Spin 1 of 3"));
    EXPECT_TRUE(labels.contains("Free Spin 3 of 3"));
    EXPECT_GE(game->Gold, 0.0f);
    RunFrames(2);
    EXPECT_TRUE(screen->btnSpin->interactable);
}

// The banners' texts, and a banner closes itself after 1.6 s and tells the screen.
TEST_F(SlotScreenTest, BannersShowTheirTextsAndCloseThemselves) {
    // Each counter gets a different value, so a banner that read the wrong one would show a wrong
    // number: 10 newly won spins, 42.5 won in the series, 12 spins played.
    game->gameResult.NewFreeSpinCount = 10;
    game->gameResult.FreeSpinTotalWins = 42.5f;
    game->gameResult.FreeSpinTotalCount = 12;
    game->gameResult.FreeSpinCount = 13; // the series has ended: nothing plays on by itself
    struct Case {
        int kind;
        const char* info;
        const char* info2;
    };
    // Kinds 3 and 4 take their numbers from the result fields set above, while 0 and 1 have fixed
    // texts. Kind 2 isn't covered by this table.
    for (const Case& c :
         {Case{0, "5 in Row !!!", ""}, Case{1, "BigWin !!!", ""}, Case{3, "10", "Free Spins Won !"},
          Case{4, "42.5 Won !!! ", "12 Free Spins Completed !"}}) {
        SCOPED_TRACE(c.kind);
        // Puts the game in the state of waiting for this banner, so that the acknowledgement has
        // something to move on from.
        game->SplashActive = c.kind;
        game->InSplashShow = true;
        Vexa::UISGSplash::Show(c.kind);
        EXPECT_EQ(TextAt("Canvas/Splash/Dialog/Info"), c.info);
        EXPECT_EQ(TextAt("Canvas/Splash/Dialog/Info2"), c.info2);
        // At 1.5 s the banner is still up, and at 1.7 s it has closed. After another 0.6 s, at 2.3
        // s, the acknowledgement due at about 2.1 s (1.6 + 0.5) has arrived and the game has gone
        // on to the next kind.
        RunFor(1.5);
        EXPECT_TRUE(At("Canvas/Splash")->activeSelf());
        RunFor(0.2);
        EXPECT_FALSE(At("Canvas/Splash")->activeSelf());
        RunFor(0.6);
        EXPECT_EQ(game->SplashActive, c.kind + 1) << "acknowledged 0.5 s after it closed";
        EXPECT_FALSE(game->InSplashShow);
    }
}

// Double-up: the offers and what a game reports back.
TEST_F(SlotScreenTest, DoubleUpOffersAndDeltas) {
    UIDoubleGame* dg = UIDoubleGame::instance;
    ASSERT_NE(dg, nullptr);
    // One game from a stake of 10. The delta is the final win minus that stake: five right colours
    // give 10, 20, 40, 80, 160, 320, so 310; a right suit gives 40, so 30; a wrong guess loses the
    // 10.
    struct Case {
        const char* name;
        std::vector<int> guesses; // -1 take; 0 right colour; 1 wrong colour; 2 right suit
        float delta;
        float wins;
    };
    const Case cases[] = {
        {"take at once", {-1}, 0, 10},
        {"five right colours", {0, 0, 0, 0, 0}, 310, 320},
        {"a wrong first guess", {1}, -10, 0},
        {"a right suit, then take", {2, -1}, 30, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stake counts as already paid into the balance, so afterwards balance and game win
        // must both differ by the delta, not by the whole win.
        game->Gold = 1000;
        game->gameResult.GameWin = 10;
        UIDoubleGame::Show(10);
        RunFor(0.5);
        EXPECT_EQ(TextAt("Canvas/DoubleGame/Dialog/Ribbon/Title"), "Win 10.0 Credits");
        EXPECT_EQ(TextAt("Canvas/DoubleGame/Dialog/DoubleGroup/DoubleText"),
                  "Double to \n20.0 credits");
        EXPECT_EQ(TextAt("Canvas/DoubleGame/Dialog/QuadGroup/QuadText"),
                  "Quadruple to \n40.0 credits");
        const std::string title = "Canvas/DoubleGame/Dialog/Ribbon/Title";
        for (int g : c.guesses) {
            // Input has to be enabled again before each guess; this also proves that the
            // one-second wait below is long enough for the next round to be ready.
            ASSERT_TRUE(dg->InputEnabled);
            const std::string before = TextAt(title);
            // Reads the suit of the card before it is turned, so the test can choose a right or a
            // wrong guess on purpose whatever was dealt.
            const bool red = Vexa::UICard::isRedColor(dg->CardCenter->Symbol);
            if (g == -1) {
                Click("Canvas/DoubleGame/Dialog/Take");
            } else if (g == 2) {
                dg->OnButtonQuad(static_cast<int>(dg->CardCenter->Symbol));
            } else {
                const bool right = g == 0;
                // Argument 0 bets on red and 1 on black. For a red card a right guess gives 0 and
                // a wrong one 1; for a black card it is the other way round.
                dg->OnButtonDouble((red == right) ? 0 : 1);
            }
            if (g != -1) {
                RunFrames(2);
                EXPECT_EQ(TextAt(title), before) << "the outcome waits for the card to turn";
            }
            RunFor(1.0);
            if (g != -1) {
                EXPECT_EQ(TextAt(title).rfind(g == 1 ? "Wrong! " : "Right! ", 0), 0u)
                    << TextAt(title);
            }
        }
        EXPECT_EQ(dg->CoinWins, c.wins);
        EXPECT_EQ(game->Gold, 1000 + c.delta);
        EXPECT_EQ(game->gameResult.GameWin, 10 + c.delta);
        // The fifth right guess ends the game, so both offers are blank instead of naming a next
        // amount.
        if (c.guesses.size() == 5) {
            EXPECT_EQ(TextAt(title), "Right! Win 320.0 Credits");
            EXPECT_EQ(TextAt("Canvas/DoubleGame/Dialog/DoubleGroup/DoubleText"), "");
            EXPECT_EQ(TextAt("Canvas/DoubleGame/Dialog/QuadGroup/QuadText"), "");
        }
        if (c.wins == 0) {
            EXPECT_EQ(TextAt(title), "Wrong! 10.0 Credits lost");
        }
        // The dialog closes by itself after a take, a loss or the fifth win, and gives the screen
        // back.
        RunFor(2.0);
        EXPECT_FALSE(At("Canvas/DoubleGame")->activeSelf());
        EXPECT_EQ(SceneSlotGame::uiState, 0);
        EXPECT_LE(dg->dealt.size(), 11u);
        EXPECT_EQ(std::set<int32_t>(dg->dealt.begin(), dg->dealt.end()).size(), dg->dealt.size())
            << "no card twice";
    }
}

// Cards: numbering, ranks, colours.
TEST_F(SlotScreenTest, CardsShowTheirSuitAndRank) {
    // Borrows the double-up game's centre card without opening its dialog. The index is 13 times
    // the suit plus the rank minus one, with suits in the order clover, heart, spade, diamond: 24
    // = 13 + 11 is the queen of hearts, and 44 = 39 + 5 the six of diamonds.
    Vexa::UICard* card = UIDoubleGame::instance->CardCenter;
    struct Case {
        int32_t index;
        Vexa::CardType suit;
        int32_t number;
        const char* rank;
        bool red;
    };
    for (const Case& c : {Case{0, Vexa::CardType::Clover, 1, "A", false},
                          Case{24, Vexa::CardType::Heart, 12, "Q", true},
                          Case{36, Vexa::CardType::Spade, 11, "J", false},
                          Case{51, Vexa::CardType::Diamond, 13, "K", true},
                          Case{44, Vexa::CardType::Diamond, 6, "6", true}}) {
        card->SetSymbolNumber(c.index);
        EXPECT_EQ(card->Symbol, c.suit);
        EXPECT_EQ(card->Number, c.number);
        // The way back from suit and rank must give the same index, which pins both directions of
        // the numbering.
        EXPECT_EQ(card->GetIndexof52(), c.index);
        EXPECT_EQ(card->NumberTopLeft->text(), c.rank);
        EXPECT_EQ(card->IconCenter->color.r == 1.0f, c.red);
    }
}

// Bought kit credit is added to the machine's balance too: it is spendable and the next
// spin does not put the display back. The shop never touches the shared wallet.
TEST_F(SlotScreenTest, ShopCreditIsSpendableAtOnce) {
    Click("Canvas/TopBar/Buy");
    RunFrames(2);
    EXPECT_EQ(TextAt("Canvas/Shop/Frame/Body/Item2/LabelGold"), "50");
    EXPECT_EQ(TextAt("Canvas/Shop/Frame/Body/Item2/LabelBonus"), "15 % Bonus");
    // The bonus is rounded down: 50 plus 15 % is 57.5, shown and credited as 57.
    EXPECT_EQ(TextAt("Canvas/Shop/Frame/Body/Item2/LabelTotal"), "57");
    EXPECT_EQ(TextAt("Canvas/Shop/Frame/Body/Item5/LabelTotal"), "15");
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(TextAt("Canvas/Shop/Frame/Body/Item" + std::to_string(i) + "/LabelPrice"), "Free")
            << "practice credit has no price";
    }
    Click("Canvas/Shop/Frame/Buy"); // nothing chosen: only the click
    EXPECT_TRUE(At("Canvas/Shop")->activeSelf());
    Click("Canvas/Shop/Frame/Body/Item2");
    Click("Canvas/Shop/Frame/Buy");
    EXPECT_FALSE(At("Canvas/Shop")->activeSelf());
    EXPECT_EQ(game->Gold, 50057.0f);
    Click("Canvas/ControlBar/Spin");
    RunFor(2);
    // The spin costs 1.00 on one line, so at least 50057 - 1 = 50056 is left, more if it wins. The
    // displayed credit must aim at the same amount as the machine's balance.
    EXPECT_EQ(Vexa::VexaSetting::Gold.Target(), game->Gold);
    EXPECT_GE(game->Gold, 50056.0f);
    // The default of -1 makes a missing entry fail as well, instead of passing for an untouched
    // wallet.
    EXPECT_EQ(gild::Prefs::GetInt("Credit", -1), 50000);
}

// The pay table reads the machine's own tables.
TEST_F(SlotScreenTest, PayTableIsBuiltFromTheMachine) {
    Click("Canvas/TopBar/PayTable");
    RunFrames(2);
    Vexa::UISGPayTable* table = Vexa::UISGPayTable::instance;
    EXPECT_EQ(table->symbolRows, static_cast<int>(game->Symbols.size())) << "every symbol";
    // Every kind the machine has says what it does and pays.
    struct Kind {
        Vexa::SymbolType type;
        const char* says;
    };
    for (const Kind& k :
         {Kind{Vexa::SymbolType::Wild, "stands in for any paying symbol"},
          Kind{Vexa::SymbolType::Wild2X, "doubles the line's win (two on a line: x4)"},
          Kind{Vexa::SymbolType::Wild3X, "triples the line's win"},
          Kind{Vexa::SymbolType::WildFC, "turns its whole reel into wilds"},
          Kind{Vexa::SymbolType::Scatter, "3 = 8, 4 = 12, 5 = 20 free spins"},
          Kind{Vexa::SymbolType::Bonus, "pays nothing itself"}}) {
        // Rows are named by the symbol's index in the machine's table, so the index is looked up
        // by type and not written down here.
        const int i = game->GetSymbolIdxByType(k.type);
        ASSERT_GE(i, 0);
        const std::string row =
            "Canvas/PayTable/Frame/Body/Symbols/Top/Content/Symbol" + std::to_string(i) + "/";
        EXPECT_TRUE(At(row + "Note")->activeSelf());
        EXPECT_NE(TextAt(row + "Note").find(k.says), std::string::npos) << TextAt(row + "Note");
        EXPECT_EQ(TextAt(row + "Text3"), "");
    }
    EXPECT_TRUE(TextAt("Canvas/PayTable/Frame/Body/Symbols/Top/Content/Symbol" +
                       std::to_string(game->GetSymbolIdxByType(Vexa::SymbolType::Scatter)) +
                       "/Note")
                    .find("Free spins play by themselves") != std::string::npos);
    // An odd number of lines leaves the last row half filled: 12 full rows and one more for the
    // 25th line.
    EXPECT_EQ(table->lineRows, 13) << "25 lines, two to a row";
    const Vexa::Symbol& seven = game->Symbols[6];
    const std::string row = "Canvas/PayTable/Frame/Body/Symbols/Top/Content/Symbol6/";
    EXPECT_FALSE(At(row + "Note")->activeSelf()) << "a paying symbol shows its pays";
    // The pay for k in a row is at index k - 1, so 2 to 5 read entries 1 to 4. A reward of 0 must
    // leave its text blank, not show "= 0".
    for (int k = 2; k <= 5; ++k) {
        const int32_t r = seven.reward[static_cast<size_t>(k - 1)];
        EXPECT_EQ(TextAt(row + "Text" + std::to_string(k)),
                  r == 0 ? "" : std::to_string(k) + " = " + std::to_string(r));
    }
    EXPECT_FALSE(At("Canvas/PayTable/Frame/Body/Lines/Top/Content/Symbol24/Right")->activeSelf());
    EXPECT_EQ(TextAt("Canvas/PayTable/Frame/Body/Lines/Top/Content/Symbol24/Left/ID"), "25");
    // No spin has been played in this test, so the one request comes with opening the pay table
    // and not from the winning-spin count.
    EXPECT_EQ(screen->interstitialRequests, 1);
    Click("Canvas/PayTable/Frame/BackToGame");
    EXPECT_FALSE(At("Canvas/PayTable")->activeSelf());
}

} // namespace
