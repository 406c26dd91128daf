// The colour wheel's panel: the wheel with its needle in the world, and the table at the
// right with the colour picker, the bet controls and the result screens.

#include "casino/CasinoFormat.h"
#include "casino/CasinoPanels.h"
#include "casino/GameManager.h"
#include "casino/NeedleCollider.h"
#include "casino/RoundCard.h"
#include "casino/ShowWith.h"
#include "casino/SoundManager.h"
#include "casino/Spinner.h"
#include "casino/WheelFace.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiBuild.h"

#include <algorithm>
#include <cmath>

namespace gild {
namespace {

using namespace casino_ui;

// Builds the colour wheel in two halves that share one Spinner and one NeedleCollider: a world
// node with turning colliders and a fixed needle, and a canvas panel with the bet controls, colour
// picker and result screens. BuildWheelPanel makes the world first, since the buttons call the
// spinner and the result screens hand their texts to the needle's reader. The finished nodes are
// then stored in the spinner, the needle and the GameManager, which hold plain pointers to them.
// The Wire functions at the end fill the manager's per-game slots, counting games from 1.
constexpr float kRadius = 3.4f;          // the painted face, world units
// World units from the screen's middle, at about 72 canvas units each: (420 - 640) / 72 gives
// -3.06 and (360 - 400) / 72 gives -0.56.
const Vec2 kWheelCentre{-3.06f, -0.56f}; // canvas (420, 400)
// Gives 3.4 * 0.86 = 2.924, inside the segments' outer edge, so the needle's small box overlaps a
// segment rather than sitting on the rim.
constexpr float kNeedleDepth = 0.86f;    // the tip, as a fraction of the radius

Vec2 Polar(float r, float degrees) {
    const float a = degrees * kDegToRad;
    return {r * std::cos(a), r * std::sin(a)};
}

// Gives each segment a child with its own fan-shaped collider, named with the text that WinsOn and
// SegmentMultiplier take. Two segments may share a name, so a name need not identify one child.
void Segments(Node* wheel, const WheelLayout& layout) {
    for (size_t i = 0; i < layout.segments.size(); ++i) {
        const WheelSegment& seg = layout.segments[i];
        const float start = layout.StartAngle(i);
        Node* n = wheel->CreateChild(seg.name);
        PolygonCollider2DDef shape;
        shape.points.push_back({0, 0});
        // Seven arc points split the angle into six steps: a 30 degree segment gets one every 5
        // degrees. The last point falls on the next segment's start angle, so neighbouring
        // colliders meet without a gap.
        for (int k = 0; k <= 6; ++k) {
            shape.points.push_back(Polar(kRadius, start + seg.degrees * static_cast<float>(k) / 6));
        }
        n->Add<PolygonCollider2D>(shape);
    }
}

} // namespace

// Needs no canvas or sprite art, and hands back the spinner and the needle's reader through the
// two reference parameters, overwriting what they held.
Node* BuildWheelWorld(Engine& engine, Spinner*& spinnerOut, NeedleCollider*& needleOut) {
    Node* world = engine.CreateNode("WheelWorld");
    world->localPosition = {kWheelCentre.x, kWheelCentre.y, 0};
    Node* wheel = world->CreateChild("Wheel");
    Rigidbody2DDef body;
    body.type = BodyType2D::Kinematic;
    // The body sits on the parent of the segment colliders, so they turn with it as one; being
    // kinematic, it is not pushed round by forces or contacts.
    wheel->Add<Rigidbody2D>(body);
    const WheelLayout& layout = WheelLayout::Get();
    wheel->AddWith<WheelFace>([&](WheelFace& f) {
        f.layout = layout;
        f.radius = kRadius;
    });
    Segments(wheel, layout);
    Spinner* spinner = wheel->Add<Spinner>();

    // The needle is a sibling of the wheel, not its child, so it stays at the top while the
    // segments pass under it.
    Node* needle = world->CreateChild("Needle");
    needle->localPosition = {0, kRadius * kNeedleDepth, 0};
    BoxCollider2DDef tip;
    tip.size = {0.02f, 0.2f};
    // As a trigger the tip reports overlaps without physically stopping the wheel.
    tip.isTrigger = true;
    BoxCollider2D* trigger = needle->Add<BoxCollider2D>(tip);
    NeedleCollider* reader = needle->Add<NeedleCollider>();
    reader->_spinner = spinner;
    reader->cd = trigger;
    spinnerOut = spinner;
    needleOut = reader;
    world->SetActive(false);
    return world;
}

// Hangs the sprites on the world node rather than on the wheel, so they stay still while it turns.
// The sorting orders stack the hub over the rim and the pointer over both.
void AddWheelArt(Node* world) {
    auto sprite = [&](const char* name, const char* art, Vec2 at, int order) {
        Node* n = world->CreateChild(name);
        n->localPosition = {at.x, at.y, 0};
        n->AddWith<SpriteRenderer>([&](SpriteRenderer& s) {
            s.sprite = Resources::LoadSprite(art);
            s.sortingOrder = order;
        });
        return n;
    };
    sprite("Rim", "casino/wheel_rim", {0, 0}, 2);
    sprite("Hub", "casino/wheel_hub", {0, 0}, 3);
    sprite("Pointer", "casino/needle", {0, kRadius - 0.3f}, 4);
}

namespace {

Node* Swatch(Node* parent, const std::string& name, const Color& colour, Vec2 at, float size) {
    Image* chip = ui::Image(parent, name, Art("casino/chip"), at, {size, size});
    chip->color = colour;
    // The chip is also laid over buttons, where it must not catch the press meant for the button
    // below.
    chip->raycastTarget = false;
    return &chip->node();
}

// What the chosen colour shows: one child per colour, and "None" until one is chosen.
Node* ColourShow(Node* table, const WheelLayout& layout) {
    Node* show = ui::Group(table, "Colorshowpanel", {0, 182}, {440, 60});
    for (const char* colour : kWheelColours) {
        Node* c = ui::Group(show, colour, {0, 0}, {440, 60});
        // The layout must hold a paint for each of the six colours, because at() throws on a
        // missing name.
        Swatch(c, "Chip", layout.colours.at(colour), {-70, 0}, 52);
        Text* t = Label(c, "Name", colour, {40, 0}, {180, 44}, 30, kGold, true);
        t->hAlign = HAlign::Left;
        c->SetActive(false);
    }
    Node* none = ui::Group(show, "None", {0, 0}, {440, 60});
    Label(none, "Text", "No colour chosen yet", {0, 0}, {420, 44}, 24, kDim);
    // ColorSelected is static and can already hold a choice when the panel is built, so the
    // matching child is shown at once instead of "None". The lookup works because the children are
    // named exactly after the colours.
    const bool chosen = !Spinner::ColorSelected.empty();
    if (chosen) {
        if (Node* c = show->Find(Spinner::ColorSelected)) {
            c->SetActive(true);
        }
    }
    none->SetActive(!chosen);
    return show;
}

// These texts repeat the rule in WinsOn and must change with it. Green has no test of its own:
// whatever is not matched above gets its line.
const char* PaysLine(const std::string& colour) {
    if (colour == "Red")
        return "pays 10x on 10";
    if (colour == "Orange")
        return "pays 20x on 20";
    if (colour == "White")
        return "pays 3x on 3";
    if (colour == "Blue")
        return "pays 8x on 8";
    if (colour == "Purple")
        return "pays 9x on 9";
    return "pays 7x or 5x";
}

Node* ColourPicker(Node* table, Spinner* spinner, const WheelLayout& layout) {
    Node* picker = ui::Group(table, "ColorSelectionPanel", {0, 0}, {520, 560});
    Label(picker, "Title", "Choose your colour", {0, 222}, {440, 44}, 30, kGold, true)->shadow =
        true;
    for (int i = 0; i < 6; ++i) {
        const std::string colour = kWheelColours[i];
        // Two columns and three rows, filled left to right; the integer division picks the row.
        // Blue, i = 3, lands at x = 122 and y = 130 - 108 = 22.
        const Vec2 at{i % 2 == 0 ? -122.0f : 122.0f, 130.0f - 108.0f * static_cast<float>(i / 2)};
        // The lambda copies the colour name, since the loop's string is gone by the time the
        // button is pressed.
        Button* b = ActionButton(picker, colour, "purple", at, {230, 96}, "",
                                 [spinner, colour] { spinner->ShowSelectedColor(colour); });
        Swatch(&b->node(), "Chip", layout.colours.at(colour), {-78, 2}, 52);
        Text* name = Label(&b->node(), "Name", colour, {30, 14}, {150, 32}, 24, kCream, true);
        name->hAlign = HAlign::Left;
        Text* pays = Label(&b->node(), "Pays", PaysLine(colour), {30, -16}, {150, 28}, 17, kDim);
        pays->hAlign = HAlign::Left;
    }
    Label(picker, "Note", "Orange also stops on 0: a win that pays nothing.", {0, -190}, {460, 30},
          17, kDim);
    picker->SetActive(false);
    return picker;
}

// Occupies the same place and size as the colour picker, which starts hidden. The bet field goes
// to the manager, while the buttons around it call the spinner.
Node* BetPanel(Node* table, GameManager& hub, Spinner* spinner, const WheelLayout& layout) {
    Node* bets = ui::Group(table, "BetSelectionPanel", {0, 0}, {520, 560});
    Label(bets, "ColourLabel", "YOUR COLOUR", {0, 232}, {300, 28}, 18, kDim, true);
    spinner->Colorshowpanel = ColourShow(bets, layout);
    ActionButton(bets, "ChooseColour", "purple", {0, 118}, {300, 64}, "Choose colour",
                 [spinner] { spinner->Selectcolor(); });
    Label(bets, "BetLabel", "YOUR BET", {0, 62}, {300, 28}, 18, kDim, true);
    hub.inputField = BetFieldRow(
        bets, {0, 16}, [spinner] { spinner->MinusBet(); }, [spinner] { spinner->PlusBet(); });
    QuickBetRow(bets, -62, 112, 122, 22,
                {{"Min", "Min", [spinner] { spinner->MinInputField(); }},
                 {"Gold100", "10K", [spinner] { spinner->gold100InputField(); }},
                 {"Gold200", "20K", [spinner] { spinner->gold200InputField(); }},
                 {"Max", "Max", [spinner] { spinner->MaxInputField(); }}});
    ActionButton(
        bets, "Reset", "blue", {-120, -138}, {200, 60}, "Reset",
        [spinner] { spinner->ResetInputField(); }, 22);
    ActionButton(
        bets, "AutoBet", "green", {120, -138}, {200, 60}, "Quick 200",
        [spinner] { spinner->AutoBet(); }, 22);
    ActionButton(
        bets, "Spin", "gold", {0, -222}, {280, 80}, "SPIN", [spinner] { spinner->SpinFunc(); }, 30);
    return bets;
}

void ResultScreens(Node* table, GameManager& hub, NeedleCollider* needle) {
    Node* win = Dialog(table, "WinScreen", {0, -10}, {480, 340}, "You win!", false);
    needle->scoretext = WinAmountRow(win, 52);
    needle->resultText = Label(win, "Line", "", {0, -26}, {420, 56}, 20, kCream);
    ActionButton(win, "Continue", "gold", {0, -112}, {240, 68}, "Continue",
                 [&hub] { hub.goldScrnToggle(); });
    // Dialog returns the inner node that holds the content; its parent is the whole screen, and
    // that is what has to be shown and hidden.
    hub.goldScrn = win->parent();
    hub.goldScrn->SetActive(false);

    Node* lose = Dialog(table, "LoseScreen", {0, -10}, {480, 340}, "No luck", false);
    needle->loseChip = ui::Image(lose, "Chip", Art("casino/chip"), {0, 56}, {64, 64});
    needle->loseChip->raycastTarget = false;
    needle->loseText = Label(lose, "Line", "", {0, -20}, {420, 70}, 22, kCream);
    ActionButton(lose, "Continue", "gold", {0, -112}, {240, 68}, "Try again",
                 [&hub] { hub.goldScrnToggle(); });
    hub.LoseScrn = lose->parent();
    hub.LoseScrn->SetActive(false);
}

} // namespace

Node* BuildWheelPanel(Engine& engine, Node* canvas, GameManager& hub, SoundManager& sound) {
    Node* panel = ui::Group(canvas, "ColourWheel", {0, 0}, {1280, 720});
    Spinner* spinner = nullptr;
    NeedleCollider* needle = nullptr;
    Node* world = BuildWheelWorld(engine, spinner, needle);
    AddWheelArt(world);
    // The world node is not under the canvas, so switching the panel on or off does not reach it
    // by itself; ShowWith gets it as its target.
    panel->AddWith<ShowWith>([world](ShowWith& s) { s.target = world; });

    const casino_ui::Header header = GameHeader(panel, "Colour Wheel");
    WireHeader(hub, sound, 1, header);
    hub.dicesbttn = header.nav;
    hub.slotbttns = header.sound->node().parent();
    hub.CoinsGameBttns = &header.shop->node();
    // The same text is also the manager's goldTexts entry for this game, so the needle's reader
    // and the manager share one gold display.
    needle->playerCollectedGold = header.gold;

    const WheelLayout& layout = WheelLayout::Get();
    Node* table = &ui::Image(panel, "Table", Art("panel"), {330, -42}, {540, 570}, true)->node();
    spinner->BetSelectionPanel = BetPanel(table, hub, spinner, layout);
    spinner->ColorSelectionPanel = ColourPicker(table, spinner, layout);
    ResultScreens(table, hub, needle);
    // Must follow ResultScreens and BetPanel: this call and the two after it copy the node
    // pointers as they are now, so nodes assigned later would not be seen.
    WireResultCloser(hub, 1, {hub.goldScrn, hub.LoseScrn}, [&hub] { hub.goldScrnToggle(); });
    WireMainAction(hub, 1, spinner->BetSelectionPanel, [spinner] { spinner->SpinFunc(); });
    RoundCard* card = RoundCardOn(
        table, "Good luck!", Art("casino/chip"),
        {spinner->BetSelectionPanel, spinner->ColorSelectionPanel, hub.goldScrn, hub.LoseScrn}, {});
    // Sets the chip's tint as a side effect and returns the text, such as "Orange · bet " followed
    // by the formatted amount. It refers to the layout without copying it, so the object behind
    // Get() must outlive the card.
    card->describe = [spinner, card, &layout] {
        const std::string& colour = Spinner::ColorSelected;
        // Uses find rather than at(), because the colour may still be empty; the chip then turns
        // grey.
        const auto tint = layout.colours.find(colour);
        card->picture->color = tint != layout.colours.end() ? tint->second : house::grey_light;
        const std::string bet = " · bet " + FormatGold(spinner->CoinsSelected);
        return (colour.empty() ? std::string("No colour chosen") : colour) + bet;
    };
    Text* hint = Label(panel, "Hint", "Press Space to spin", {-220, -336}, {400, 30}, 18, kDim);
    hint->shadow = true;
    panel->SetActive(false);
    return panel;
}

void WireResultCloser(GameManager& hub, int game, std::vector<Node*> screens,
                      std::function<void()> close) {
    // Game 1 goes to slot 0. The stored function returns whether a screen was open, tested before
    // closing, so its caller can tell if the call did anything. Null screens count as closed.
    hub.resultClosers[static_cast<size_t>(game - 1)] = [screens = std::move(screens),
                                                        close = std::move(close)] {
        const bool showing = std::any_of(screens.begin(), screens.end(),
                                         [](Node* s) { return s && s->activeSelf(); });
        if (showing) {
            close();
        }
        return showing;
    };
}

void WireMainAction(GameManager& hub, int game, Node* controls, std::function<void()> action) {
    hub.mainActions[static_cast<size_t>(game - 1)] = [controls, action = std::move(action)] {
        // Tests the whole parent chain, so the action is ignored when the controls or a panel
        // above them is hidden, as well as when there are no controls.
        if (controls && controls->activeInHierarchy()) {
            action();
        }
    };
}

// Registers one game's header with both managers. Both must outlive the buttons, whose listeners
// keep plain pointers to them.
void WireHeader(GameManager& hub, SoundManager& sound, int game, const casino_ui::Header& h) {
    const size_t i = static_cast<size_t>(game - 1);
    hub.leveltext[i] = h.level;
    hub.levelbarImage[i] = h.levelBar;
    hub.GemsText[i] = h.gems;
    hub.PlayersOnlinetext[i] = h.online;
    hub.goldTexts[i] = h.gold;
    hub.panelNav[i] = h.nav;
    sound.soundIcons[i] = h.soundOn;
    sound.MuteIcons[i] = h.soundOff;
    GameManager* hubPtr = &hub;
    SoundManager* soundPtr = &sound;
    h.back->onClick.AddListener(h.back, [hubPtr] { hubPtr->BackToGames(); });
    h.shop->onClick.AddListener(h.shop, [hubPtr] { hubPtr->GotoShop(); });
    // The sound state is read at each press, not when wiring: 2 is passed while sound is on and 1
    // while it is off.
    h.sound->onClick.AddListener(
        h.sound, [hubPtr, soundPtr] { hubPtr->SoundCaller(soundPtr->soundOn() ? 2 : 1); });
}

} // namespace gild
