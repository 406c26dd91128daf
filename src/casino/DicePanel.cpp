// The dice table's panel: the 3D table with the cup and the dice at the left (an orbit
// camera: drag to turn, right-drag to zoom, middle-drag to pan, "Reset view"), and at the
// right the side choice, the face pickers, the bet controls and the roll; while a round runs
// its card, then the total and the result banner, take the controls' place, so nothing
// covers the dice.

#include "casino/CasinoFormat.h"
#include "casino/CasinoPanels.h"
#include "casino/DiceScript.h"
#include "casino/DiceTable.h"
#include "casino/Game3Manager.h"
#include "casino/Game3Spinner.h"
#include "casino/GameManager.h"
#include "casino/RoundCard.h"
#include "casino/ShowWith.h"
#include "casino/SoundManager.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/render/Resources.h"
#include "engine/ui/UiBuild.h"
#include "engine/view3d/Camera3D.h"
#include "engine/view3d/DiceFaces.h"
#include "engine/view3d/View3D.h"
#include "shell/OrbitZoomPanCamera.h"

#include <array>

namespace gild {
namespace {

using namespace casino_ui;

// The table's part of the canvas (left, top, width, height; y down).
constexpr Viewport3D kView{24, 92, 712, 600};

// Builds the table with its meshes, a 3D view and an orbiting camera, then hands the dice, cup and
// scripts to the spinner. Table and camera become nodes made by the engine, not children of the
// panel, so their visibility has to be tied to it separately. The returned orbit serves the "Reset
// view" button.
OrbitZoomPanCamera* Table3D(Engine& engine, Game3Spinner* spinner, Node* panel) {
    DiceTable table = BuildDiceTable(engine, spinner, true);
    Node* root = table.root;
    View3D* view = root->Add<View3D>();
    view->lightDirection = {0.45f, -1, -0.6f};
    view->lightColor = Color::Rgb(0xF0CF9C);
    view->ambientColor = Color::Rgb(0x4A4650);
    // The felt's top lies at y = 0, so shadows cast onto this plane land on the felt.
    view->shadowPlane = 0.0f;
    view->sortingOrder = 10;
    Node* eye = engine.CreateNode("DiceCamera");
    // From here to the point looked at is 11.6 down and 11.1 forward, about 16.06 units at a pitch
    // of some 46 degrees. The origin distance of 16 and the pitch and distance limits below fit
    // this start; move them together.
    eye->localPosition = {0, 11.6f, 11.4f};
    Camera3D* camera = eye->Add<Camera3D>();
    camera->fieldOfView = 45;
    camera->viewport = kView;
    camera->LookAt({0, 0, 0.3f});
    view->camera = camera;
    OrbitZoomPanCamera* orbit = eye->AddWith<OrbitZoomPanCamera>([](OrbitZoomPanCamera& o) {
        o.orbitSpeed = 12;
        o.zoomSpeed = 2;
        o.panSpeed = 1;
        o.originDistance = 16.0f;
        // Never past the vertical, never down to the felt: the rim stays below the eye.
        o.minPitch = 15;
        o.maxPitch = 85;
        // Near: above the dice, clear of the rim; far: the table still fills the view.
        o.minDistance = 7;
        o.maxDistance = 24;
        o.panRadius = 4;
        // At distance 7 and pitch 15 the eye would be only 7 · sin 15°, about 1.8, above the point
        // it looks at. This limit lies above that and above the rim's 1.4.
        o.minHeight = 2.2f;
    });
    spinner->Dice1 = table.dice[0];
    spinner->Dice2 = table.dice[1];
    spinner->DiceCup = table.cup;
    // The order counts: entry 0 is die 1 and entry 1 is die 2, matching the index each script was
    // given.
    spinner->dice = {table.scripts[0], table.scripts[1]};
    // Both start hidden like the panel itself; each needs its own ShowWith, since switching the
    // panel does not reach nodes outside it.
    root->SetActive(false);
    eye->SetActive(false);
    panel->AddWith<ShowWith>([root](ShowWith& s) { s.target = root; });
    panel->AddWith<ShowWith>([eye](ShowWith& s) { s.target = eye; });
    return orbit;
}

// A square picture that takes no pointer input, so it never catches a click meant for a control
// beneath it.
Image* FaceImage(Node* parent, const std::string& name, SpriteRef face, Vec2 at, float size) {
    Image* img = ui::Image(parent, name, std::move(face), at, {size, size});
    img->raycastTarget = false;
    return img;
}

// One die's side panel: the face picked, one child per face named "1" to "6".
Node* SidePanel(Node* parent, const std::string& name, Vec2 at,
                const std::array<SpriteRef, 6>& faces, const std::string& shown) {
    Node* p = ui::Group(parent, name, at, {64, 64});
    for (int f = 1; f <= 6; ++f) {
        Image* img = FaceImage(p, std::to_string(f), faces[static_cast<size_t>(f - 1)], {0, 0}, 56);
        // Only the child whose name equals the text stays active: "3" leaves the third picture.
        // Text outside "1" to "6" would hide all six.
        img->node().SetActive(std::to_string(f) == shown);
    }
    return p;
}

// A face picker: six faces in a row; returns its node (hidden).
Node* Picker(Node* parent, const std::string& name, const std::array<SpriteRef, 6>& faces,
             std::function<void(const std::string&)> pick) {
    Node* d = Dialog(parent, name, {0, 0}, {500, 240}, "Pick a face", true);
    for (int f = 1; f <= 6; ++f) {
        const std::string n = std::to_string(f);
        // The centres run from -175 to 175 in steps of 70, so the row is centred and buttons 60
        // wide stand 10 apart.
        Button* b = ui::Button(d, n, faces[static_cast<size_t>(f - 1)],
                               {-175.0f + 70.0f * static_cast<float>(f - 1), -10}, {60, 60});
        // The callback and the face's name are captured by value, because both locals are gone by
        // the time a button is clicked.
        b->onClick.AddListener(b, [pick, n] { pick(n); });
    }
    // Dialog returns the node that takes the content; its parent is hidden and returned, so that
    // the dialog goes as a whole.
    d->parent()->SetActive(false);
    return d->parent();
}

// Fills the right-hand panel and stores the nodes that change during play in the spinner and the
// manager. Choosing a side, betting and rolling go to the spinner; opening a face picker goes to
// the manager.
void Controls(Node* table, Game3Spinner* spinner, Game3Manager* manager,
              const std::array<SpriteRef, 6>& faces) {
    Node* buttons = ui::Group(table, "BttnsPanel", {0, 0}, {520, 560});
    spinner->bttnspanel = buttons;
    Label(buttons, "SideLabel", "YOUR CALL", {0, 244}, {300, 28}, 18, kDim, true);
    Button* small = ActionButton(
        buttons, "Small", "blue", {-120, 192}, {220, 72}, "SMALL 2-6",
        [spinner] { spinner->Small(); }, 24);
    Button* big = ActionButton(
        buttons, "Big", "red", {120, 192}, {220, 72}, "BIG 8-12", [spinner] { spinner->Big(); },
        24);
    // Puts a hidden star on a side button and returns its node, which the spinner keeps. The star
    // ignores the pointer, so the button stays clickable underneath it.
    auto marker = [](Button* b) {
        Image* m = ui::Image(&b->node(), "Chosen", Art("star"), {-92, 24}, {36, 36});
        m->raycastTarget = false;
        m->node().SetActive(false);
        return &m->node();
    };
    spinner->smalltext = marker(small);
    spinner->bigtext = marker(big);
    Label(buttons, "Rule", "A 7 always loses · a win pays the bet + 1,000", {0, 140}, {480, 26}, 17,
          kDim);

    Label(buttons, "PickLabel", "LUCKY FACES", {0, 100}, {300, 26}, 17, kDim, true);
    ActionButton(
        buttons, "Pick1", "purple", {-96, 56}, {160, 60}, "Die 1",
        [manager] { manager->dice1Selector(); }, 20);
    ActionButton(
        buttons, "Pick2", "purple", {96, 56}, {160, 60}, "Die 2",
        [manager] { manager->dice2Selector(); }, 20);
    // PreDice1 and PreDice2 are read once, here. A later pick has to switch the children of these
    // panels, which are named by face.
    spinner->Dice1LeftPanel =
        SidePanel(buttons, "Dice1LeftPanel", {-212, 56}, faces, Game3Spinner::PreDice1);
    spinner->Dice2RightPanel =
        SidePanel(buttons, "Dice2RightPanel", {212, 56}, faces, Game3Spinner::PreDice2);

    Label(buttons, "BetLabel", "YOUR BET", {0, 4}, {300, 26}, 17, kDim, true);
    // The bet field is kept by the manager, while the buttons beside it act on the spinner.
    manager->inputField = BetFieldRow(
        buttons, {0, -40}, [spinner] { spinner->MinusBet(); }, [spinner] { spinner->PlusBet(); });
    QuickBetRow(buttons, -116, 112, 122, 22,
                {{"Min", "10K", [spinner] { spinner->MinInputField(); }},
                 {"Gold200", "20K", [spinner] { spinner->gold200InputField(); }},
                 {"Max", "30K", [spinner] { spinner->MaxInputField(); }},
                 {"Reset", "Reset", [spinner] { spinner->ResetInputField(); }}});
    ActionButton(
        buttons, "AutoBet", "green", {-120, -200}, {200, 68}, "Quick 10K",
        [spinner] { spinner->AutoBet(); }, 22);
    ActionButton(
        buttons, "Roll", "gold", {110, -200}, {220, 80}, "ROLL", [spinner] { spinner->Roll(); },
        30);
}

// Builds the total badge and the two banners, all hidden. They hang from the whole panel, not from
// the controls' group, so hiding the controls leaves them free to show.
void Results(Node* panel, Game3Spinner* spinner, Game3Manager* manager) {
    // In the right-hand panel, where the controls were: the dice stay in sight.
    Image* badge = ui::Image(panel, "Total", Art("card"), {380, 120}, {300, 110}, true);
    badge->raycastTarget = false;
    Node* b = &badge->node();
    Label(b, "Caption", "TOTAL", {0, 32}, {200, 24}, 17, kDim, true);
    spinner->totaltext = Label(b, "Value", "", {0, -12}, {120, 60}, 48, kGold, true);
    spinner->d1value = Label(b, "Die1", "", {-100, -12}, {60, 40}, 26, kCream, true);
    spinner->d2value = Label(b, "Die2", "", {100, -12}, {60, 40}, 26, kCream, true);
    spinner->totalimage = b;
    b->SetActive(false);

    Node* win = Dialog(panel, "WinScreen", {380, -130}, {440, 260}, "You win!", false);
    manager->scoretext = WinAmountRow(win, 20);
    Label(win, "Line", "The bet comes back with 1,000 more", {0, -50}, {400, 30}, 19, kCream);
    spinner->win = win->parent();
    spinner->win->SetActive(false);
    // The same node as the spinner's win: switching it through either pointer changes what both
    // see.
    manager->goldScrn = spinner->win;

    Node* lose = Dialog(panel, "LoseScreen", {380, -130}, {440, 220}, "No luck", false);
    Label(lose, "Line", "The dice fell the other way.", {0, 0}, {400, 40}, 22, kCream);
    spinner->lose = lose->parent();
    spinner->lose->SetActive(false);
}

} // namespace

// Assembles the game, and the order matters: the spinner must exist before the table is wired to
// it, and the table, controls and results must fill the spinner's pointers before the calls
// further down read them.
Node* BuildDicePanel(Engine& engine, Node* canvas, GameManager& hub, SoundManager& sound) {
    Node* panel = ui::Group(canvas, "BigOrSmall", {0, 0}, {1280, 720});
    const Header header = GameHeader(panel, "Big or Small");
    // The same 3 goes to WireResultCloser and WireMainAction below; keep the three alike.
    WireHeader(hub, sound, 3, header);
    Game3Manager* manager = panel->Add<Game3Manager>();
    manager->playerCollectedGold = header.gold;
    Game3Spinner* spinner = panel->Add<Game3Spinner>();
    spinner->nav = header.nav;

    OrbitZoomPanCamera* orbit = Table3D(engine, spinner, panel);
    // The button keeps a raw pointer to a component on the camera's node, which is not under the
    // panel, so that node has to live as long as the button can be clicked.
    ActionButton(
        panel, "ResetView", "purple", {-520, 240}, {190, 52}, "Reset view",
        [orbit] { orbit->ResetView(); }, 18);
    Label(panel, "Hint", "Drag to turn the table · right-drag to zoom · middle-drag to pan",
          {-262, -290}, {700, 26}, 17, kDim) // above the banner's corner
        ->shadow = true;

    // One set of pictures serves the side panels and both pickers; entry 0 is face 1.
    const auto faces = MakeDiceFaces();
    // This is the flat backing of the controls and the round card, not the 3D table.
    Node* table = &ui::Image(panel, "Table", Art("panel"), {380, -42}, {500, 570}, true)->node();
    Controls(table, spinner, manager, faces);
    Results(panel, spinner, manager);
    // The cup's parent is the "Dices" node, which holds the cup and both dice, so the manager can
    // reach them as one group.
    manager->dices = spinner->DiceCup ? spinner->DiceCup->parent() : nullptr;
    manager->dice1SelectionPanel =
        Picker(panel, "Dice1Picker", faces,
               [spinner](const std::string& n) { spinner->On_Dice_Selector1_Value_Changed(n); });
    manager->dice2SelectionPanel =
        Picker(panel, "Dice2Picker", faces,
               [spinner](const std::string& n) { spinner->On_Dice_Selector2_Value_Changed(n); });
    // The node pointers are read at this call, so Controls and Results have to run first. The text
    // is made when the function is called: with big at 0 and small at 1 it starts with "Small",
    // and with neither at 1 it says no side is called.
    RoundCardOn(table, "Good luck!", Resources::Emoji("🎲", 150),
                {spinner->bttnspanel, spinner->totalimage, spinner->win, spinner->lose}, [spinner] {
                    const char* side = spinner->big == 1     ? "Big"
                                       : spinner->small == 1 ? "Small"
                                                             : "No side called";
                    return std::string(side) + " · bet " + FormatGold(spinner->CoinsSelected);
                });
    WireResultCloser(hub, 3, {spinner->totalimage, spinner->win, spinner->lose},
                     [spinner] { spinner->hide(); });
    // Starts the same Roll as the button, with the controls' group passed along as the node it
    // belongs to.
    WireMainAction(hub, 3, spinner->bttnspanel, [spinner] { spinner->Roll(); });
    panel->SetActive(false);
    return panel;
}

} // namespace gild
