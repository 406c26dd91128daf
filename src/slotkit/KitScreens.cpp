/*
 * Assembles the node trees of the kit's intro, lobby and slot screens. The lobby and slot builders
 * first create a controller behaviour, then call the shared base for settings, audio and canvas,
 * and then hang widgets on that canvas. Pointers to the widgets the controller has to update are
 * stored in its fields as they are made, and clicks and keys run back to it through lambdas. Order
 * of creation matters throughout: it decides which controller runs first and which widget lies
 * over which. The builders run once per scene and keep no state of their own.
 */
#include "slotkit/KitScreens.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/synth/SoundBank.h"
#include "engine/render/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Navigation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuild.h"
#include "shell/HouseStyle.h"
#include "slotkit/KitDialogsBuild.h"
#include "slotkit/SceneIntro.h"
#include "slotkit/SceneLobby.h"
#include "slotkit/SceneSlotGame.h"
#include "slotkit/SlotGame.h"
#include "slotkit/SlotMachineBuild.h"
#include "slotkit/VexaAudioManager.h"
#include "slotkit/VexaSetting.h"

#include <algorithm>

namespace Vexa {

using namespace gild;
using house::TextRole;

namespace {

// The machine's area on the slot screen, between the top bar and the control bar.
constexpr float kMachineTop = 282.0f;
// The area is 518 units high and centred at y = 23. It reaches 6 units under the top bar, whose
// lower edge is 322 - 46 = 276, and 2 under the control bar, whose upper edge is -300 + 66 = -234.
// Moving or resizing a bar means revisiting these two numbers.
constexpr float kMachineBottom = -236.0f;

// Starts empty because the text comes later from the controller holding the returned pointer. The
// number's length is unknown here, so bestFit lets the font size adapt to the box.
Text* Value(Node* parent, const std::string& name, Vec2 at, Vec2 size, float fontSize,
            gild::Color c) {
    Text* t = ui::Text(parent, name, "", at, size, fontSize, c, FontFace::SansBold);
    t->bestFit = true;
    return t;
}

// A wide button showing a caption over a value ("LINES" / "25").
Button* ValueButton(Node* parent, const std::string& name, house::ButtonKind kind, Vec2 at,
                    Vec2 size, const std::string& caption, Text** value) {
    // The button's own caption stays empty because two separate texts are stacked on it instead.
    // The button is returned and the value text goes out through `value`, which is written
    // unconditionally and so must not be null.
    Button* b = house::WideButton(parent, name, kind, "", at, size);
    house::Label(&b->node(), "Caption", caption, {0, 20}, {size.x - 24, 22}, TextRole::Small,
                 house::text_dim);
    *value = Value(&b->node(), "Value", {0, -10}, {size.x - 24, 34}, 28, house::cream);
    return b;
}

// A sunken display of a caption over a value.
Text* Display(Node* parent, const std::string& name, Vec2 at, Vec2 size, const std::string& caption,
              gild::Color valueColor, const std::string& art) {
    Image* card = ui::Image(parent, name, house::UiArt(art), at, size, true);
    // A display is no control, so it takes no pointer hits.
    card->raycastTarget = false;
    house::Label(&card->node(), "Caption", caption, {0, 22}, {size.x - 30, 22}, TextRole::Small,
                 house::text_dim);
    return Value(&card->node(), "Value", {0, -10}, {size.x - 30, 36}, 30, valueColor);
}

// The kit balance, named for what it is: the machines' own practice credit.
Node* WalletCard(Node* parent, Vec2 at, Text** amount) {
    // Both the slot screen and the lobby use this card. The text for the balance goes out through
    // `amount`, which is written and then dereferenced, so it must point to a real field.
    Image* card = ui::Image(parent, "Wallet", house::UiArt("card"), at, {300, 64}, true);
    card->raycastTarget = false;
    house::Icon(&card->node(), "Chip", "credit", {-118, 0}, 48);
    house::Label(&card->node(), "Caption", "PRACTICE CREDIT", {22, 15}, {220, 20}, TextRole::Small,
                 house::text_dim)
        ->hAlign = HAlign::Left;
    *amount = Value(&card->node(), "Amount", {22, -9}, {220, 32}, 26, house::ruby_light);
    (*amount)->hAlign = HAlign::Left;
    return &card->node();
}

} // namespace

// Creates the nodes a kit scene has in common, with the backdrop as the canvas's first child so
// that later widgets lie over it. Dialogs are not made here: the slot screen and the lobby add
// theirs to the returned canvas after their own widgets.
Node* BuildKitBase(Engine& engine, const std::string& backdrop) {
    engine.CreateNode("Settings")->Add<VexaSetting>();
    Node* audio = engine.CreateNode("Audio");
    audio->AddWith<VexaAudioManager>([](VexaAudioManager& a) {
        // Positions matter to code that picks a clip by index: 0 click, 1 popup, 2 reel stop, 3
        // win. Append new clips at the end to keep these four in place.
        a.audioClip = {SoundBank::Get("click"), SoundBank::Get("popup"),
                       SoundBank::Get("reel_stop"), SoundBank::Get("win")};
    });
    Node* music = audio->CreateChild("Music");
    auto* bgm = music->Add<AudioSource>();
    bgm->SetClip(SoundBank::Get("slot_music"));
    bgm->SetLoop(true);
    bgm->SetVolume(0.5f);
    // The music source sits on a child node made after the manager, so the manager receives it
    // here and cannot use it inside the set-up callback above.
    audio->Get<VexaAudioManager>()->AudioSourceBGM = bgm;

    Node* canvas = ui::Canvas(engine, "Canvas");
    house::Backdrop(canvas, "Backdrop", backdrop);
    return canvas;
}

// Creates the controller, then the layers from back to front: backdrop, free-spin tint, machine,
// ribbon, bars, dialogs. Along the way it fills the controller's widget fields, and at the end
// connects the controls to its handlers. A machine that could not be built leaves Slot null, and
// the rest of the screen is still made.
void BuildSlotScreen(Engine& engine, const std::string& machineFile, const std::string& title) {
    // The controller is made first, so its frame runs before the dialogs' (a back press
    // that closes a dialog does not also open the quit prompt).
    Node* controller = engine.CreateNode("SlotScreen");
    auto* screen = controller->Add<SceneSlotGame>();
    // The inner lambdas copy the `screen` pointer, so they stay valid after this set-up callback
    // returns. Both behaviours sit on the same node.
    controller->AddWith<ScreenKeys>([screen](ScreenKeys& keys) {
        keys.back = [screen] { screen->OnBack(); };
        keys.mainAction = [screen] { screen->OnMainAction(); };
    });
    Node* canvas = BuildKitBase(engine, "bg_casino");

    // During a series: a tint behind the machine, and the ribbon over its top rim.
    Node* freeSpin = ui::Fill(canvas, "FreeSpinBackground");
    freeSpin->AddWith<Image>([](Image& i) { i.color = house::emerald_dark.WithAlpha(0.45f); })
        ->raycastTarget = false;
    // Hidden from the start; the controller gets the pointer so that it can switch the tint with
    // the series. The ribbon below is handled the same way.
    freeSpin->SetActive(false);
    screen->FreeSpinBackground = freeSpin;

    // The machine, scaled into its area.
    Node* area = ui::Group(canvas, "Machine", {0, (kMachineTop + kMachineBottom) / 2},
                           {1280, kMachineTop - kMachineBottom});
    SlotGame* slot = BuildSlotMachine(area, machineFile);
    screen->Slot = slot;
    if (slot) {
        const Vec2 size = MachineSize(*slot);
        // The smaller ratio wins, so the machine fits both ways and keeps its proportions. A
        // machine of 1000 x 700 gives min(518 / 700, 1250 / 1000) = 0.74 and is shown at 740 x
        // 518. A small machine is enlarged by the same rule. The size must not be zero, as it is
        // the divisor.
        const float scale = std::min((kMachineTop - kMachineBottom) / size.y, 1250.0f / size.x);
        slot->node().localScale = {scale, scale, 1};
    }

    Image* ribbon = ui::Image(canvas, "FreeSpinRibbon", house::UiArt("panel_header"), {0, 252},
                              {400, 72}, true);
    ribbon->raycastTarget = false;
    house::Label(&ribbon->node(), "Title", "FREE SPINS", {0, 6}, {300, 40}, TextRole::Header,
                 house::gold_bright);
    ribbon->node().SetActive(false);
    screen->FreeSpinRibbon = &ribbon->node();

    // Top bar: wallet, machine name and information line, dialogs.
    Image* top = ui::Image(canvas, "TopBar", house::UiArt("panel"), {0, 322}, {1290, 92}, true);
    // The bar itself takes pointer hits, so a press between its buttons does not fall through to
    // the machine that reaches under its edge. The control bar does the same.
    top->raycastTarget = true;
    Node* bar = &top->node();
    screen->btnMenu = house::IconButton(bar, "Menu", "gear", {-592, -4}, 64);
    WalletCard(bar, {-390, -4}, &screen->textGold);
    screen->btnBuy = house::IconButton(bar, "Buy", "plus", {-218, -4}, 56);
    house::Label(bar, "Title", title, {0, 14}, {420, 36}, TextRole::Header, house::gold_bright);
    // Left empty here; the controller writes the information line through this pointer.
    screen->textInfo =
        house::Label(bar, "Info", "", {0, -22}, {460, 30}, TextRole::Body, house::cream);
    screen->btnPayTable = house::IconButton(bar, "PayTable", "info", {592, -4}, 64);

    // Control bar.
    Image* bottom =
        ui::Image(canvas, "ControlBar", house::UiArt("panel"), {0, -300}, {1290, 132}, true);
    bottom->raycastTarget = true;
    Node* ctl = &bottom->node();
    // One call fills two fields: the button is returned and its value text is stored through the
    // last argument.
    screen->btnLines = ValueButton(ctl, "Lines", house::ButtonKind::Purple, {-540, 0}, {150, 84},
                                   "LINES", &screen->textLine);
    screen->btnBet = ValueButton(ctl, "Bet", house::ButtonKind::Purple, {-380, 0}, {150, 84},
                                 "BET / LINE", &screen->textBet);
    screen->btnMaxLine = house::WideButton(ctl, "MaxLine", house::ButtonKind::Blue, "Max Lines",
                                           {-226, 0}, {140, 84}, 22);
    screen->textTotalBet =
        Display(ctl, "TotalBet", {-72, 0}, {150, 84}, "TOTAL BET", house::cream, "tooltip");
    screen->textTotalWin =
        Display(ctl, "TotalWin", {108, 0}, {190, 84}, "WIN", house::gold_bright, "tooltip");
    screen->btnDouble = house::WideButton(ctl, "Double", house::ButtonKind::Green, "Double",
                                          {283, 0}, {140, 72}, 24);
    Image* autoBox = ui::Image(ctl, "Auto", house::UiArt("toggle_off"), {412, -14}, {88, 44});
    screen->toggleAutoSpin = autoBox->node().Add<Toggle>();
    // The "on" picture has the same size as the box and covers the "off" art when shown. It
    // ignores the pointer so that presses reach the box, which carries the Toggle.
    Image* autoOn = ui::Image(&autoBox->node(), "On", house::UiArt("toggle_on"), {0, 0}, {88, 44});
    autoOn->raycastTarget = false;
    screen->toggleAutoSpin->graphic = &autoOn->node();
    house::Label(ctl, "AutoCaption", "AUTO", {412, 26}, {90, 24}, TextRole::Small, house::text_dim);
    // Made with the plain ui::Button rather than a house helper, so press feedback and the label
    // are added by hand below.
    screen->btnSpin =
        ui::Button(ctl, "Spin", house::UiArt("button_round_gold"), {548, 6}, {128, 128});
    house::AddPressFeedback(screen->btnSpin);
    house::Label(&screen->btnSpin->node(), "Label", "SPIN", {0, 1}, {90, 36}, TextRole::Button,
                 house::text_on_gold);

    // The handlers capture the raw `screen` pointer, so they must not run after that behaviour is
    // gone. The controls have to exist by this point, since their fields are dereferenced here.
    screen->btnSpin->onClick.AddListener(screen, [screen] { screen->OnButtonSpin(); });
    screen->btnLines->onClick.AddListener(screen, [screen] { screen->OnButtonLines(); });
    screen->btnBet->onClick.AddListener(screen, [screen] { screen->OnButtonBet(); });
    screen->btnMaxLine->onClick.AddListener(screen, [screen] { screen->OnButtonMaxLine(); });
    screen->btnDouble->onClick.AddListener(screen, [screen] { screen->OnButtonDouble(); });
    screen->btnBuy->onClick.AddListener(screen, [screen] { screen->OnButtonShop(); });
    screen->btnMenu->onClick.AddListener(screen, [screen] { screen->OnButtonOption(); });
    screen->btnPayTable->onClick.AddListener(screen, [screen] { screen->OnButtonPayTable(); });
    screen->toggleAutoSpin->onValueChanged.AddListener(
        screen, [screen](bool on) { screen->AutoSpinToggled(on); });

    // Dialogs come after the bars so that they lie over the whole screen. The message box is last,
    // which puts it above the other dialogs when it opens from one of them.
    BuildSplash(canvas);
    BuildDoubleGame(canvas);
    BuildShop(canvas);
    BuildOptions(canvas);
    // The table is laid out for the machine's own row count; without a machine it falls back to 3
    // rows.
    BuildPayTable(canvas, slot ? slot->RowCount : 3);
    BuildMessageBox(canvas);
}

// Builds the logo as one group and hands that group to the scene behaviour. Unlike the other two
// screens it has no key handling and no dialogs.
void BuildKitIntro(Engine& engine) {
    Node* intro = engine.CreateNode("Intro");
    Node* canvas = BuildKitBase(engine, "bg_loading");
    Node* logo = ui::Group(canvas, "Logo", {0, 20}, {800, 500});
    // The burst, sevens, ribbon and tagline are all children of this node, so the scene can affect
    // them together through the one group.
    auto* group = logo->Add<CanvasGroup>();
    Image* burst = ui::Image(logo, "Burst", house::UiArt("burst"), {0, 40}, {460, 460});
    burst->raycastTarget = false;
    for (int i = 0; i < 3; ++i) {
        // The three sevens stand at x = -150, 0 and 150, edge to edge at 150 wide.
        Image* seven = ui::Image(logo, "Seven" + std::to_string(i),
                                 Resources::LoadSprite("slotkit/symbols/seven"),
                                 {-150.0f + 150.0f * static_cast<float>(i), 60}, {150, 150});
        seven->raycastTarget = false;
    }
    Image* ribbon =
        ui::Image(logo, "Ribbon", house::UiArt("panel_header"), {0, -80}, {560, 96}, true);
    ribbon->raycastTarget = false;
    house::Label(&ribbon->node(), "Name", "Classic Slots", {0, 8}, {440, 48}, TextRole::Title);
    house::Label(logo, "Line", "Five reels of wilds, scatters and free spins", {0, -160}, {600, 32},
                 TextRole::Body, house::text_dim);
    // Added last, once the group exists, so Logo is set in the behaviour's own set-up callback.
    intro->AddWith<SceneIntro>([group](SceneIntro& s) { s.Logo = group; });
}

// The controller comes before the canvas and its dialogs, as on the slot screen, so its back
// handling keeps the same place in the frame order. No main action key is set here.
void BuildKitLobby(Engine& engine) {
    Node* controller = engine.CreateNode("Lobby");
    auto* lobby = controller->Add<SceneLobby>();
    controller->AddWith<ScreenKeys>(
        [lobby](ScreenKeys& keys) { keys.back = [lobby] { lobby->OnBack(); }; });
    Node* canvas = BuildKitBase(engine, "bg_casino");

    Image* top = ui::Image(canvas, "TopBar", house::UiArt("panel"), {0, 322}, {1290, 92}, true);
    Node* bar = &top->node();
    Button* home = house::IconButton(bar, "Home", "home", {-592, -4}, 64);
    WalletCard(bar, {-390, -4}, &lobby->textGold);
    Button* shop = house::IconButton(bar, "Shop", "plus", {-218, -4}, 56);
    house::Label(bar, "Title", "Classic Slots", {0, 0}, {420, 44}, TextRole::Header,
                 house::gold_bright);
    Button* option = house::IconButton(bar, "Option", "gear", {592, -4}, 64);
    home->onClick.AddListener(lobby, [lobby] { lobby->OnButtonHome(); });
    shop->onClick.AddListener(lobby, [lobby] { lobby->OnButtonShop(); });
    option->onClick.AddListener(lobby, [lobby] { lobby->OnButtonOption(); });
    // The kit plays for its own credit: say so where the balance changes on the way back.
    house::Label(canvas, "PracticeNote",
                 "Practice credit: every visit starts from your wallet's credit, and what you "
                 "win here stays in the kit.",
                 {0, 250}, {1100, 30}, TextRole::Body, house::text_dim);

    // `value` is what the Play button passes to OnButtonSelected. It is a machine's identifier,
    // not its position in the array: the second entry carries 3.
    struct Entry {
        const char* node;
        const char* name;
        const char* line;
        const char* symbols[3];
        int value;
    };
    const Entry entries[] = {
        {"Entry1",
         "Fruit Fiesta",
         "5 reels, 3 rows, 25 lines: wilds, multipliers, free spins",
         {"cherry", "seven", "lemon"},
         1},
        {"Entry3",
         "Diamond Rush",
         "5 reels, 4 rows, 20 lines of gems and diamonds",
         {"gem_green", "diamond", "gem_red"},
         3},
    };
    // The bound and the two-way choice of x both assume two entries, so a third needs changes to
    // both. Cards 500 wide at -300 and 300 span -550 to -50 and 50 to 550, leaving a gap of 100.
    for (size_t i = 0; i < 2; ++i) {
        const Entry& e = entries[i];
        const float x = i == 0 ? -300.0f : 300.0f;
        Image* card = ui::Image(canvas, e.node, house::UiArt("card"), {x, -20}, {500, 480}, true);
        card->raycastTarget = false;
        Node* c = &card->node();
        Image* burst = ui::Image(c, "Burst", house::UiArt("burst"), {0, 100}, {320, 320});
        burst->raycastTarget = false;
        burst->color = gild::Color(1, 1, 1, 0.5f);
        // Symbols stand at x = -130, 0 and 130; at 124 wide they are 6 units apart.
        for (int s = 0; s < 3; ++s) {
            Image* pic =
                ui::Image(c, std::string("Symbol") + std::to_string(s),
                          Resources::LoadSprite(std::string("slotkit/symbols/") + e.symbols[s]),
                          {-130.0f + 130.0f * static_cast<float>(s), 100}, {124, 124});
            pic->raycastTarget = false;
        }
        house::Label(c, "Name", e.name, {0, -24}, {440, 50}, TextRole::Title);
        house::Label(c, "Line", e.line, {0, -84}, {420, 60}, TextRole::Body, house::text_dim)
            ->wrap = true;
        Button* play =
            house::WideButton(c, "Play", house::ButtonKind::Gold, "Play", {0, -170}, {260, 76});
        // Copied into a local so that the click handler owns its number. `e` refers to an array
        // that is gone once this function returns, long before a click.
        const int value = e.value;
        play->onClick.AddListener(lobby, [lobby, value] { lobby->OnButtonSelected(value); });
    }
    // Added after the cards to lie over them, again with the message box on top.
    BuildOptions(canvas);
    BuildMessageBox(canvas);
}

} // namespace Vexa
