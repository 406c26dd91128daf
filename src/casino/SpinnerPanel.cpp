// The lucky spinner's panel: the machine with three reels, the pay table and the handle at
// the left, the bet controls at the right.

#include "casino/CasinoFormat.h"
#include "casino/CasinoPanels.h"
#include "casino/Game4HandleController.h"
#include "casino/Game4Manager.h"
#include "casino/Game4Spinner.h"
#include "casino/GameManager.h"
#include "casino/SoundManager.h"
#include "casino/SpinnerPayTable.h"
#include "engine/Node.h"
#include "engine/render/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuild.h"

namespace gild {
namespace {

using namespace casino_ui;

// The index in kSymbols is the symbol index used by SpinnerPayTable and by the reels' stops, so
// reordering the entries would show pictures that do not match what is paid.
struct Symbol {
    const char* name;
    const char* emoji;
};
// By symbol index; the diamond (5) is the big one.
const Symbol kSymbols[SpinnerPayTable::kSymbols] = {
    {"Cherry", "🍒"}, {"Lemon", "🍋"},   {"Grapes", "🍇"}, {"Bell", "🔔"},
    {"Clover", "🍀"}, {"Diamond", "💎"}, {"Star", "⭐"},
};

// Builds each reel as a masked frame with all seven symbol pictures stacked at its centre, of
// which one is active. The frames sit at x = -200, 0 and 200; being 180 wide, they leave gaps of
// 20.
void Reels(Node* machine, Game4Spinner* spinner) {
    for (int r = 0; r < 3; ++r) {
        const float x = -200.0f + 200.0f * static_cast<float>(r);
        Image* frame = ui::Image(machine, "Reel" + std::to_string(r + 1), Art("card"), {x, 50},
                                 {180, 220}, true);
        frame->node().Add<Mask>();
        // Taken by reference so that the pictures land in the spinner's own array; a copy would be
        // lost at the end of each pass.
        std::array<Node*, 7>& holder =
            r == 0 ? spinner->ImagesHolder1
                   : (r == 1 ? spinner->ImagesHolder2 : spinner->ImagesHolder3);
        for (int s = 0; s < SpinnerPayTable::kSymbols; ++s) {
            Image* img = ui::Image(&frame->node(), kSymbols[s].name,
                                   Resources::Emoji(kSymbols[s].emoji, 128), {0, 0}, {128, 128});
            img->raycastTarget = false;
            // The slot is the symbol index, so a holder can be addressed with the same number that
            // the pay table takes. The arrays have 7 slots, so kSymbols cannot grow without them.
            holder[static_cast<size_t>(s)] = &img->node();
            // Exactly one picture per reel starts visible, the one at the reel's current stop, so
            // a fresh panel already shows a full line.
            img->node().SetActive(s == Game4Spinner::StopIndex(r));
        }
    }
    // The outer reels end at x = -290 and 290, so the 620 wide line sticks out by 20 on both
    // sides. Its alpha of 0.35 keeps the symbols behind it readable.
    ui::Image(machine, "Payline", Art("divider"), {0, 50}, {620, 16}, true)->color =
        Color(1, 1, 1, 0.35f);
}

// Lays out one column per symbol, its icon above its multiplier. With a step of 90 the seven
// columns run from x = -270 to 270, centred in the group; another symbol would need a new start
// and step.
void PayTable(Node* machine) {
    Node* pays = ui::Group(machine, "PayTable", {0, -140}, {640, 110});
    Label(pays, "Title", "THREE OF A KIND PAY", {0, 42}, {400, 26}, 17, kDim, true);
    for (int s = 0; s < SpinnerPayTable::kSymbols; ++s) {
        const float x = -270.0f + 90.0f * static_cast<float>(s);
        ui::Image(pays, std::string(kSymbols[s].name) + "Icon",
                  Resources::Emoji(kSymbols[s].emoji, 40), {x, 6}, {40, 40})
            ->raycastTarget = false;
        // The figure comes from the table itself, so a changed multiplier shows here by itself:
        // index 5, the diamond, reads "x50".
        Label(pays, std::string(kSymbols[s].name) + "Pays",
              "x" + std::to_string(SpinnerPayTable::kThreeOfAKind[static_cast<size_t>(s)]),
              {x, -30}, {84, 28}, 20, kGold, true);
    }
    // This 30 is plain text, unlike the figures above, so it has to be changed together with
    // SpinnerPayTable::kPairWithFive.
    Label(pays, "Pair", "A pair with the diamond pays x30", {0, -66}, {500, 28}, 18, kCream);
}

// The controller sits on the base node, with the up and down pictures as its children. Needs the
// button group from BetControls, so it runs after that.
void Handle(Node* panel, Game4Spinner* spinner, Node* bttns) {
    Image* base = ui::Image(panel, "Handle", Art("casino/lever_base"), {120, -10}, {90, 300});
    Game4HandleController* handle = base->node().Add<Game4HandleController>();
    handle->bttns = bttns;
    spinner->handleUp =
        &ui::Image(&base->node(), "Up", Art("casino/lever_up"), {0, 0}, {90, 300})->node();
    spinner->handleDown =
        &ui::Image(&base->node(), "Down", Art("casino/lever_down"), {0, 0}, {90, 300})->node();
    // The two pictures cover the base completely, so they are kept out of pointer hits and leave
    // those to the node that carries the controller.
    spinner->handleUp->Get<Image>()->raycastTarget = false;
    spinner->handleDown->Get<Image>()->raycastTarget = false;
    spinner->handleDown->SetActive(false);
}

// Fills the right-hand table and hands back its two groups through `bets` and `buttons`, because
// the caller passes them on to the handle, the main action and the round card. They are separate
// groups of the same size and place, so either can be hidden without the other.
void BetControls(Node* table, Game4Manager* manager, Game4Spinner* spinner, Node*& bets,
                 Node*& buttons) {
    bets = ui::Group(table, "BetPanel", {0, 0}, {420, 560});
    Label(bets, "BetLabel", "YOUR BET", {0, 200}, {300, 28}, 18, kDim, true);
    manager->inputField = BetFieldRow(
        bets, {0, 150}, [spinner] { spinner->MinusBet(); }, [spinner] { spinner->PlusBet(); });
    QuickBetRow(bets, 70, 94, 100, 20,
                {{"Min", "Min", [spinner] { spinner->MinInputField(); }},
                 {"Gold100", "10K", [spinner] { spinner->gold100InputField(); }},
                 {"Gold200", "20K", [spinner] { spinner->gold200InputField(); }},
                 {"Max", "Max", [spinner] { spinner->MaxInputField(); }}});
    buttons = ui::Group(table, "Buttons", {0, 0}, {420, 560});
    ActionButton(
        buttons, "Reset", "blue", {-100, -14}, {180, 60}, "Reset",
        [spinner] { spinner->ResetGame(); }, 22);
    ActionButton(
        buttons, "AutoBet", "green", {100, -14}, {180, 60}, "Quick 200",
        [spinner] { spinner->AutoBet(); }, 22);
    // The handle is built after this button, so there is no controller to capture yet. It is
    // looked up at each press instead, and a press without one does nothing.
    ActionButton(
        buttons, "Pull", "gold", {0, -110}, {280, 80}, "PULL",
        [] {
            if (Game4HandleController::instance) {
                Game4HandleController::instance->CallLuckySpin();
            }
        },
        30);
    Label(buttons, "Hint", "or pull the handle", {0, -170}, {300, 28}, 18, kDim);
}

// Builds both result screens hidden and stores in the manager what a round has to fill in or show.
// The losing text is fixed, so no pointer to it is kept.
void Results(Node* table, Game4Manager* manager, Game4Spinner* spinner) {
    Node* win = Dialog(table, "WinScreen", {0, -10}, {420, 330}, "You win!", false);
    manager->scoretext = WinAmountRow(win, 46);
    manager->resultText = Label(win, "Line", "", {0, -26}, {380, 56}, 20, kCream);
    ActionButton(win, "Continue", "gold", {0, -108}, {240, 68}, "Continue",
                 [spinner] { spinner->CloseResult(); });
    // Dialog returns the node that takes the contents; its parent is the one stored and switched,
    // so the whole dialog shows and hides together.
    manager->goldScrn = win->parent();
    manager->goldScrn->SetActive(false);

    Node* lose = Dialog(table, "LoseScreen", {0, -10}, {420, 330}, "No luck", false);
    Label(lose, "Line", "No winning line this time.", {0, 20}, {380, 60}, 22, kCream);
    ActionButton(lose, "Continue", "gold", {0, -108}, {240, 68}, "Try again",
                 [spinner] { spinner->CloseResult(); });
    manager->losescr = lose->parent();
    manager->losescr->SetActive(false);
}

} // namespace

// Puts the manager and the spinner on the panel before any control, since the builders below store
// nodes in them and the button actions capture the spinner. The 4 passed to the hub's wiring is
// the lucky spinner's game number.
Node* BuildSpinnerPanel(Node* canvas, GameManager& hub, SoundManager& sound) {
    Node* panel = ui::Group(canvas, "LuckySpinner", {0, 0}, {1280, 720});
    const Header header = GameHeader(panel, "Lucky Spinner");
    WireHeader(hub, sound, 4, header);
    Game4Manager* manager = panel->Add<Game4Manager>();
    manager->playerCollectedGold = header.gold;
    Game4Spinner* spinner = panel->Add<Game4Spinner>();
    spinner->nav = header.nav;

    Node* machine =
        &ui::Image(panel, "Machine", Art("panel"), {-260, -30}, {660, 560}, true)->node();
    Label(machine, "Title", "LUCKY SPINNER", {0, 232}, {400, 40}, 30, kGold, true)->shadow = true;
    Reels(machine, spinner);
    PayTable(machine);

    Node* table = &ui::Image(panel, "Table", Art("panel"), {400, -30}, {440, 560}, true)->node();
    Node* bets = nullptr;
    Node* buttons = nullptr;
    BetControls(table, manager, spinner, bets, buttons);
    spinner->game4panel = bets;
    Handle(panel, spinner, buttons);
    Results(table, manager, spinner);
    // Reads the two screen pointers as they are now, so Results has to run first.
    WireResultCloser(hub, 4, {manager->goldScrn, manager->losescr},
                     [spinner] { spinner->CloseResult(); });
    WireMainAction(hub, 4, buttons, [] {
        if (Game4HandleController::instance) {
            Game4HandleController::instance->CallLuckySpin();
        }
    });
    // The bet is read from the spinner when the text is asked for, not when the panel is built, so
    // the card names the current value.
    RoundCardOn(table, "Good luck!", Resources::Emoji("🍀", 150),
                {bets, buttons, manager->goldScrn, manager->losescr}, [spinner] {
                    return "The reels are turning · bet " + FormatGold(spinner->CoinsSelected);
                });
    panel->SetActive(false);
    return panel;
}

} // namespace gild
