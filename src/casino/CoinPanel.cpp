// The coin flip's panel: the coin at the left, the call and bet controls at the right.

#include "casino/CasinoFormat.h"
#include "casino/CasinoPanels.h"
#include "casino/CoinFlipper.h"
#include "casino/Game2Manager.h"
#include "casino/GameManager.h"
#include "casino/RoundCard.h"
#include "casino/SoundManager.h"
#include "casino/headortailanim.h"
#include "engine/Node.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Breathing.h"
#include "engine/render/Resources.h"
#include "engine/ui/UiBuild.h"

namespace gild {
namespace {

using namespace casino_ui;

// Makes a flat picture look like a turning coin. The width shrinks to 0.06 at 0.1 s and 0.3 s, and
// the face is swapped at those same moments, when the coin is seen edge-on. Moving a sprite key
// without its scale key would show the swap.
Animator* CoinAnimator(Node* coin) {
    const SpriteRef head = Art("casino/coin_head");
    const SpriteRef tail = Art("casino/coin_tail");
    AnimationClip spin("Spin", 0.4f);
    spin.SetLoop()
        .Scale()
        .Key(0, {1, 1, 1}, Ease::EaseIn)
        .Key(0.1f, {0.06f, 1, 1}, Ease::EaseOut)
        .Key(0.2f, {1, 1, 1}, Ease::EaseIn)
        .Key(0.3f, {0.06f, 1, 1}, Ease::EaseOut)
        .Key(0.4f, {1, 1, 1});
    spin.SpriteFrames("").Key(0, head).Key(0.1f, tail).Key(0.3f, head);
    // The coin rises 50 and falls back once per turn. These keys repeat the coin's place from
    // BuildCoinPanel, (-250, -10), so moving the coin means changing them and Rest as well.
    spin.Position("")
        .Key(0, {-250, -10}, Ease::EaseOut)
        .Key(0.2f, {-250, 40}, Ease::EaseIn)
        .Key(0.4f, {-250, -10});
    // Rest undoes all that Spin changes. A flip of 2.5 s is six turns of 0.4 s plus 0.1 s, so it
    // stops with the coin edge-on. StopCoin plays Rest at speed 0, hence each track has its value
    // at time 0.
    AnimationClip rest("Rest", 0.1f);
    rest.Scale().Key(0, {1, 1, 1});
    rest.Position("").Key(0, {-250, -10});
    rest.SpriteFrames("").Key(0, head);
    Animator* anim = coin->Add<Animator>();
    // CoinFlipper plays these clips by their names, Spin and Rest.
    anim->AddClip(spin);
    anim->AddClip(rest);
    return anim;
}

// The two call buttons. The side number, 1 for head and 2 for tail, serves both as the argument of
// HeadOrTailSelect and as the index into chosenMarks, so the two must agree.
Node* Calls(Node* table, CoinFlipper* coin) {
    Node* calls = ui::Group(table, "Calls", {0, 170}, {480, 110});
    headortailanim* pulses = calls->Add<headortailanim>();
    Label(calls, "Label", "YOUR CALL", {0, 62}, {300, 28}, 18, kDim, true);
    auto call = [&](const char* name, const char* label, const char* art, float x, int side) {
        // The click handler copies its captures, because it runs long after this function has
        // returned. The outer lambda may capture by reference, as it is only called here.
        Button* b =
            ActionButton(calls, name, "purple", {x, 0}, {210, 80}, "", [coin, pulses, side] {
                pulses->onpress();
                coin->HeadOrTailSelect(side);
            });
        // Pictures on the button ignore the pointer, so a click on them still reaches the button.
        ui::Image(&b->node(), "Face", Art(art), {-62, 2}, {56, 56})->raycastTarget = false;
        Label(&b->node(), "Name", label, {30, 2}, {120, 40}, 26, kCream, true);
        Image* chosen = ui::Image(&b->node(), "Chosen", Art("star"), {-88, 26}, {36, 36});
        chosen->raycastTarget = false;
        chosen->node().SetActive(false);
        coin->chosenMarks[static_cast<size_t>(side)] = &chosen->node();
        return AddBreathing(&b->node(), 1.2f, 1.06f);
    };
    pulses->anim1 = call("Head", "Head", "casino/coin_head", -115, 1);
    pulses->anim2 = call("Tail", "Tail", "casino/coin_tail", 115, 2);
    return calls;
}

void BetControls(Node* panel, Game2Manager* manager, CoinFlipper* coin) {
    Label(panel, "BetLabel", "YOUR BET", {0, 70}, {300, 28}, 18, kDim, true);
    // The field is stored in the manager because CoinFlipper::Bet looks it up there each time it
    // is needed.
    manager->inputField = BetFieldRow(
        panel, {0, 24}, [coin] { coin->MinusBet(); }, [coin] { coin->PlusBet(); });
    // Buttons 112 wide and 122 apart leave gaps of 10. Their centres are at -183, -61, 61 and 183,
    // so the row spans 478 of the group's 520.
    QuickBetRow(panel, -54, 112, 122, 22,
                {{"Min", "Min", [coin] { coin->MinInputField(); }},
                 {"Gold100", "10K", [coin] { coin->gold100InputField(); }},
                 {"Gold200", "20K", [coin] { coin->gold200InputField(); }},
                 {"Gold300", "30K", [coin] { coin->gold300InputField(); }}});
    ActionButton(
        panel, "Reset", "blue", {-120, -130}, {200, 60}, "Reset", [coin] { coin->ResetGame(); },
        22);
    // The label is fixed text, while the amount comes from BetRules::ForGame(2).quickBet; change
    // both together.
    ActionButton(
        panel, "AutoBet", "green", {120, -130}, {200, 60}, "Quick 200", [coin] { coin->AutoBet(); },
        22);
    ActionButton(
        panel, "Flip", "gold", {0, -214}, {280, 80}, "FLIP", [coin] { coin->FlipCoin(); }, 30);
}

// Both dialogs are children of the table and not of the button group, so they can show while the
// controls are hidden. Either Continue runs the same CloseResult.
void Results(Node* table, Game2Manager* manager, CoinFlipper* coin) {
    Node* win = Dialog(table, "WinScreen", {0, -10}, {480, 320}, "You win!", false);
    manager->scoretext = WinAmountRow(win, 40);
    Label(win, "Line", "A right call pays twice the bet", {0, -30}, {420, 30}, 20, kCream);
    ActionButton(win, "Continue", "gold", {0, -104}, {240, 68}, "Continue",
                 [coin] { coin->CloseResult(); });
    // What is kept is the dialog's parent, the full layer, so that hiding it removes everything
    // the dialog brought.
    manager->goldScrn = win->parent();
    manager->goldScrn->SetActive(false);

    Node* lose = Dialog(table, "LoseScreen", {0, -10}, {480, 320}, "No luck", false);
    Label(lose, "Line", "The coin fell the other way.", {0, 20}, {420, 60}, 22, kCream);
    ActionButton(lose, "Continue", "gold", {0, -104}, {240, 68}, "Try again",
                 [coin] { coin->CloseResult(); });
    coin->losescr = lose->parent();
    coin->losescr->SetActive(false);
}

} // namespace

Node* BuildCoinPanel(Node* canvas, GameManager& hub, SoundManager& sound) {
    Node* panel = ui::Group(canvas, "CoinFlip", {0, 0}, {1280, 720});
    const Header header = GameHeader(panel, "Coin Flip");
    WireHeader(hub, sound, 2, header);
    Game2Manager* manager = panel->Add<Game2Manager>();
    manager->playerCollectedGold = header.gold;

    ui::Image(panel, "Glow", Art("burst"), {-250, -10}, {460, 460})->color = Color(1, 1, 1, 0.5f);
    Image* coinImage = ui::Image(panel, "Coin", Art("casino/coin_head"), {-250, -10}, {280, 280});
    Node* coinNode = &coinImage->node();
    Animator* anim = CoinAnimator(coinNode);
    // The behaviour sits on the coin's own node, so drags over the coin picture come to it.
    CoinFlipper* coin = coinNode->Add<CoinFlipper>();
    coin->anim = anim;
    coin->nav = header.nav;
    // The faces are children that cover the coin picture at the same size. After Rest the picture
    // below is the head, so a tail result is seen only because its face is shown on top.
    coin->coins[1] =
        &ui::Image(coinNode, "Head", Art("casino/coin_head"), {0, 0}, {280, 280})->node();
    coin->coins[2] =
        &ui::Image(coinNode, "Tail", Art("casino/coin_tail"), {0, 0}, {280, 280})->node();
    coin->coins[1]->SetActive(false);
    coin->coins[2]->SetActive(false);
    Label(panel, "Hint", "Call a side, then flip the coin or drag it", {-250, -200}, {480, 30}, 20,
          kDim)
        ->shadow = true;

    Node* table = &ui::Image(panel, "Table", Art("panel"), {330, -42}, {540, 570}, true)->node();
    // A group of its own lets FlipCoin hide the controls while the table stays for the card and
    // the results.
    Node* buttons = ui::Group(table, "BttnsPanel", {0, 0}, {520, 560});
    Calls(buttons, coin);
    BetControls(buttons, manager, coin);
    coin->BttnsPanel = buttons;
    Results(table, manager, coin);
    // This must follow Results, which creates both screens; before it, the list would hold null
    // pointers.
    WireResultCloser(hub, 2, {manager->goldScrn, coin->losescr}, [coin] { coin->CloseResult(); });
    WireMainAction(hub, 2, buttons, [coin] { coin->FlipCoin(); });
    // The card shows while the controls and both results are hidden, which is the time the coin is
    // in the air.
    RoundCard* card = RoundCardOn(table, "In the air…", Art("casino/coin_head"),
                                  {buttons, manager->goldScrn, coin->losescr}, {});
    // Set after creation because the function needs the card pointer that RoundCardOn returns. It
    // reads the call and the bet when it runs, so each flip gets its own line: a tail call with a
    // bet of 20000 reads "You called Tail · bet 20,000".
    card->describe = [coin, card] {
        // The card shows the side called (the head when none was).
        card->picture->sprite =
            Art(coin->userSelected == 2 ? "casino/coin_tail" : "casino/coin_head");
        const char* call = coin->userSelected == 1   ? "You called Head"
                           : coin->userSelected == 2 ? "You called Tail"
                                                     : "No side called";
        return std::string(call) + " · bet " + FormatGold(coin->CoinsSelected);
    };
    panel->SetActive(false);
    return panel;
}

} // namespace gild
