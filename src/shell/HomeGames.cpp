// The home scene's game panels: the four table and slot games (`Coingame`, `Dicegame`,
// `Slotgame`, `Wheelgame`) and the slot menu with its seven machines and their locks.

#include "engine/Node.h"
#include "engine/render/Resources.h"
#include "engine/ui/UiBuild.h"
#include "shell/HomeBuild.h"
#include "shell/HouseStyle.h"
#include "shell/NewMenuManager.h"
#include "shell/SavedKeys.h"
#include "shell/SavedNumberLabel.h"
#include "shell/TableGameRequest.h"

#include <fmt/format.h>

namespace gild {
namespace {

using house::ButtonKind;
using house::TextRole;

// One row of the table in BuildGamePanels. The two member pointers must name the same panel:
// `field` receives the built root, and `toggle` is what the close button calls with false.
struct GamePanel {
    const char* name;
    const char* title;
    const char* picture;
    const char* text;
    const char* area;
    int tableGame; // the casino game the area opens on (0: not a casino table)
    Node* NewMenuManager::*field;
    void (NewMenuManager::*toggle)(bool);
};

// Builds one panel from its table row and returns the root, which the caller stores in the menu.
Node* BuildGamePanel(HomeBuild& b, Node* canvas, const GamePanel& g) {
    NewMenuManager* menu = b.menu;
    house::Panel p = house::MakePanel(canvas, g.name, g.title, {720, 440});
    // Copied out because `g` refers to a table that is local to BuildGamePanels and gone by the
    // time of a click.
    auto toggle = g.toggle;
    p.close->onClick.AddListener(menu, [menu, toggle] { (menu->*toggle)(false); });

    Image* card =
        ui::Image(p.body, "Card", house::UiArt("card_selected"), {-190, 0}, {210, 210}, true);
    card->raycastTarget = false;
    Image* pic =
        ui::Image(&card->node(), "Picture", Resources::Emoji(g.picture, 128), {0, 0}, {128, 128});
    pic->raycastTarget = false;
    pic->preserveAspect = true;
    Text* text = house::Label(p.body, "Text", g.text, {110, 42}, {360, 170}, TextRole::Body);
    text->lineSpacing = 1.15f;
    // The scene index is looked up once, while building; whether that scene exists is checked at
    // each click.
    const int scene = b.content.AreaScene(g.area);
    Button* play =
        house::WideButton(p.body, "Play", ButtonKind::Gold, "Play", {110, -100}, {260, 72});
    const HomeRoutes routes = b.routes;
    const int tableGame = g.tableGame;
    play->onClick.AddListener(menu, [routes, scene, tableGame] {
        // The table is asked for before the scene opens, and only when there is a scene to open.
        // Otherwise OpenArea shows the coming-soon panel and no request is left behind. Slotgame
        // passes 0 here like the others pass their number.
        if (SceneBuilt(scene)) {
            TableGameRequest::Ask(tableGame);
        }
        routes.OpenArea(scene);
    });
    house::CloseOnBack(p, play);
    return p.root;
}

// A click on a locked machine says what opens it (the card itself takes no click then).
class LockedHint : public Behaviour {
public:
    Text* hint = nullptr;
    std::string message;
    void OnPointerClick(const PointerEvent&) override {
        if (hint) {
            hint->SetText(message);
        }
    }
};

// One machine of the slot menu: a card that opens it, and the lock over it until enough
// spins have been made on the zombie slot.
void SlotCard(HomeBuild& b, Node* row, int index, const SlotMachineEntry& machine, Text* hint) {
    // Cards sit 162 apart and are 150 wide, which leaves gaps of 12. Index 0 lands at -486, index
    // 3 at 0 and index 6 at 486, so seven cards span 1122 of the row's 1140.
    const float x = -486.0f + 162.0f * static_cast<float>(index);
    Button* card =
        ui::Button(row, fmt::format("Slot{}", index + 1), house::UiArt("card"), {x, 0}, {150, 240});
    card->interactable = false; // the menu unlocks it by the spins made
    house::AddPressFeedback(card);
    Image* pic = ui::Image(&card->node(), "Picture", Resources::Emoji(machine.picture, 80), {0, 52},
                           {80, 80});
    pic->raycastTarget = false;
    pic->preserveAspect = true;
    house::Label(&card->node(), "Name", machine.name, {0, -22}, {134, 56}, TextRole::Button,
                 house::gold_bright)
        ->fontSize = 20;
    house::Label(&card->node(), "Play", "PLAY", {0, -86}, {120, 28}, TextRole::Small)->font =
        FontFace::SansBold;

    // The lock is a child of the card, created after the picture, name and "PLAY" label it has to
    // cover; its half-transparent night colour dims them without hiding them.
    Node* lock = ui::Fill(&card->node(), "Lock");
    lock->AddWith<Image>([](Image& i) {
        i.sprite = house::UiArt("card");
        i.type = Image::Type::Sliced;
        i.color = house::night.WithAlpha(0.5f);
    });
    house::Icon(lock, "Icon", "lock", {0, 52}, 56);
    // The spins needed, on a plate that covers the card's "PLAY".
    Image* plate = ui::Image(lock, "Plate", house::UiArt("tooltip"), {0, -86}, {130, 36}, true);
    plate->raycastTarget = false;
    // Indexing is in range because BuildSlotMenu resizes the machine list to this table's size.
    const int32_t spins = NewMenuManager::kUnlockTable[static_cast<size_t>(index)].spins;
    house::Label(&plate->node(), "Needs", fmt::format("{} spins", spins), {0, 0}, {120, 28},
                 TextRole::Small, house::gold_bright)
        ->font = FontFace::SansBold;
    // The message is composed now and stored as the component's own string, since `machine`
    // belongs to a list that BuildSlotMenu drops when it returns.
    lock->AddWith<LockedHint>([&](LockedHint& h) {
        h.hint = hint;
        h.message = fmt::format("{} opens after {} spins on the Zombie Slot.", machine.name, spins);
    });

    // Both lists grow by one per card, in the same order, so a card and its lock keep matching
    // positions. Add or skip entries in both together.
    b.menu->SlotButtons.push_back(card);
    b.menu->Locks.push_back(lock);
    const HomeRoutes routes = b.routes;
    NewMenuManager* menu = b.menu;
    // Chosen by position, not by name: reordering the content's slots gives the notice to
    // whichever machine comes seventh.
    const int scene = machine.scene;
    // The last machine is the pirate ship, announced by its own notice until it is built.
    const bool pirate = index == 6;
    // Only the seventh card has its own notice; another machine without a scene goes through
    // OpenSlot to the general coming-soon panel. Once the pirate scene exists, its card takes that
    // same route.
    card->onClick.AddListener(menu, [routes, menu, scene, pirate] {
        if (pirate && !SceneBuilt(scene)) {
            menu->Pirates_ComingSoon(true);
            return;
        }
        routes.OpenSlot(scene);
    });
}

// Parented to the slot menu rather than the canvas, so the notice belongs to that pop-up. The
// close button and "Aye!" both end in the same menu call.
void PirateNotice(HomeBuild& b, Node* slotMenu) {
    NewMenuManager* menu = b.menu;
    house::Panel p = house::MakePanel(slotMenu, "PiratesComingSoon", "Pirate's Cove", {600, 380});
    menu->PiratesComingSoon = p.root;
    p.close->onClick.AddListener(menu, [menu] { menu->Pirates_ComingSoon(false); });
    Image* pic = ui::Image(p.body, "Picture", Resources::Emoji("🦜", 72), {0, 80}, {72, 72});
    pic->raycastTarget = false;
    house::Label(p.body, "Text",
                 "The pirate ship is still out at sea. Its treasure slot arrives with a coming "
                 "update!",
                 {0, -10}, {480, 84});
    Button* ok = house::WideButton(p.body, "OK", ButtonKind::Green, "Aye!", {0, -100}, {220, 68});
    ok->onClick.AddListener(menu, [menu] { menu->Pirates_ComingSoon(false); });
    house::CloseOnBack(p, ok);
    // Starts hidden; the seventh card's click asks the menu to show it.
    p.root->SetActive(false);
}

} // namespace

void BuildGamePanels(HomeBuild& b, Node* canvas) {
    const GamePanel panels[] = {
        {"Coingame", "Coin Flip", "🪙",
         "Call heads or tails and flip the golden coin. Guess right and double your bet!",
         "coin_flip", 2, &NewMenuManager::Coingame, &NewMenuManager::CoingameONOFF},
        {"Dicegame", "Big or Small", "🎲",
         "Shake the cup and bet on the dice: big above seven, small below it.", "dice", 3,
         &NewMenuManager::Dicegame, &NewMenuManager::DiceGameONOFF},
        {"Slotgame", "Classic Slot", "🎰",
         "Five reels, pay lines, wilds and free spins. Then double up your win on the cards.",
         "kit_slot", 0, &NewMenuManager::Slotgame, &NewMenuManager::SlotgameONOFF},
        {"Wheelgame", "Colour Wheel", "🎡",
         "Pick a colour, spin the wheel and watch it slow down. Land on your colour to win.",
         "colour_wheel", 1, &NewMenuManager::Wheelgame, &NewMenuManager::WheelONOFF},
    };
    for (const GamePanel& g : panels) {
        // Member access binds tighter than ->*, so this reads as b.menu->*(g.field) and assigns
        // the menu member the row names.
        b.menu->*g.field = BuildGamePanel(b, canvas, g);
    }
}

// Builds the pop-up from top to bottom: the spin count, the row of machine cards, the shared hint
// line, then the two buttons that are not locked.
void BuildSlotMenu(HomeBuild& b, Node* canvas) {
    NewMenuManager* menu = b.menu;
    house::Panel p =
        house::MakePanel(canvas, "SlotMenu", "Slot Machines", {1200, 590}, house::Frame::Panel);
    menu->SlotMenu = p.root;
    p.close->onClick.AddListener(menu, [menu] { menu->SlotActivve(false); });
    house::CloseOnBack(p);

    Text* spins =
        house::Label(p.body, "Spins", "", {0, 200}, {1000, 30}, TextRole::Body, house::text_dim);
    // The label is created empty; this component is given the saved key and the words that go
    // before its number.
    spins->node().AddWith<SavedNumberLabel>([](SavedNumberLabel& l) {
        l.key = saved::noofgames;
        l.prefix = "Spin the Zombie Slot to unlock more machines. Zombie Slot spins: ";
    });

    Node* row = ui::Group(p.body, "Machines", {0, 30}, {1140, 240});
    // One line serves all the cards and stays empty until a locked one is clicked. It must exist
    // before the cards, because each lock keeps a pointer to it.
    Text* hint = house::Label(p.body, "LockedHint", "", {0, -114}, {1000, 26}, TextRole::Small,
                              house::gold_bright);
    // A copy, so that fitting the list to the unlock table leaves the shared content untouched.
    std::vector<SlotMachineEntry> machines = b.content.slots;
    // Gives exactly one card per unlock row. With seven rows, five listed machines would be
    // followed by two default entries, and a ninth or eighth machine would be dropped.
    machines.resize(NewMenuManager::kUnlockTable.size());
    for (size_t i = 0; i < machines.size(); ++i) {
        SlotCard(b, row, static_cast<int>(i), machines[i], hint);
    }

    const HomeRoutes routes = b.routes;
    const int zombie = b.content.AreaScene("zombie_slot");
    const int lobby = b.content.AreaScene("slot_lobby");
    // Neither this button nor the lobby's is added to SlotButtons or Locks. The Zombie Slot has to
    // stay reachable, since its spins are what open the other machines.
    Button* z = house::WideButton(p.body, "ZombieSlot", ButtonKind::Gold, "Zombie Slot",
                                  {-170, -172}, {300, 72});
    z->onClick.AddListener(menu, [routes, zombie] { routes.OpenSlot(zombie); });
    Button* l = house::WideButton(p.body, "SlotLobby", ButtonKind::Purple, "Slot Lobby",
                                  {170, -172}, {300, 72});
    l->onClick.AddListener(menu, [routes, lobby] { routes.OpenSlot(lobby); });

    PirateNotice(b, p.root);
}

} // namespace gild
