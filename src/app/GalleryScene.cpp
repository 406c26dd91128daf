/*
 * Builds a screen of sample controls from literal positions and picture names. BuildStyleGallery
 * lays down the canvas, background, logo and panel, then hands the panel to four helpers that each
 * fill a row of it: buttons at y 150, icons at 60, controls at -40 and bars at -130. The controls
 * are wired only to one another, so a click changes the label, the coins or the control itself.
 * The one way out is the back action, which loads scene 1.
 */
#include "app/GalleryScene.h"

#include "engine/Engine.h"
#include "engine/Scenes.h"
#include "engine/anim/Breathing.h"
#include "engine/render/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Navigation.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Polyline.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuild.h"
#include "shell/HouseStyle.h"

#include <fmt/format.h>

namespace gild {
namespace {

// The house palette, so the gallery shows the colours every screen uses.
constexpr Color kGold = house::gold_bright;
// Shared by the plain captions and input texts below, so one change here recolours them together.
constexpr Color kCream = house::cream;

// Takes the bare picture name and adds the folder: Art("coin") loads "ui/coin".
SpriteRef Art(const std::string& name) {
    return Resources::LoadSprite("ui/" + name);
}

// Counts the clicks of the gallery's Play button into its label.
class ClickCounter : public Behaviour {
public:
    // Null until BuildStyleGallery creates the text. Count uses it unchecked, so it must be set
    // before the first click can arrive.
    Text* label = nullptr;
    int clicks = 0;
    // Raises the count first, so the first click shows "Clicks: 1" after the initial "Clicks: 0".
    void Count() {
        ++clicks;
        label->SetText(fmt::format("Clicks: {}", clicks));
    }
};

// A shower of coins over the panel, played by the Collect button.
ParticleBurst* CoinShower(Node* panel) {
    Node* n = ui::Group(panel, "Coins", {0, 150}, {10, 10});
    ParticleBurst* burst = n->AddWith<ParticleBurst>([](ParticleBurst& b) {
        b.sprites = {Resources::LoadSprite("ui/coin")};
        b.count = 24;
        b.size = 36;
        b.direction = 90;
        b.spread = 120;
        b.speed = {300, 520};
        b.gravity = 900;
        b.randomAngle = true;
    });
    burst->SetEnabled(false); // plays when Collect is pressed
    return burst;
}

// The three arrays run in parallel: entry i gives a button its picture and its label, and the
// label is also its node name, which scripts use to find it. The behaviour below is chosen by
// index, so reordering the arrays means changing those tests too.
void Buttons(Node* panel, ClickCounter* counter) {
    ParticleBurst* shower = CoinShower(panel);
    const char* kinds[] = {"gold", "purple", "green", "red", "blue", "disabled"};
    const char* labels[] = {"Play", "Settings", "Collect", "Quit", "Shop", "Locked"};
    for (int i = 0; i < 6; ++i) {
        // Centres run from -450 to 450 in steps of 180, symmetric about the panel's middle. At 170
        // wide, neighbours keep a gap of 10.
        const float x = -450.0f + 180.0f * static_cast<float>(i);
        Button* b = ui::Button(panel, labels[i], Art(std::string("button_") + kinds[i]), {x, 150},
                               {170, 64}, labels[i], 24);
        // Index 5 is "Locked", which shows the look of a control that takes no input.
        if (i == 5) {
            b->interactable = false;
        }
        // Only Play feeds the counter. The listener holds a plain pointer, which works because the
        // counter sits on the panel that also holds the button.
        if (i == 0) {
            b->onClick.AddListener(counter, [counter] { counter->Count(); });
        }
        if (i == 2) {
            b->onClick.AddListener(shower, [shower] {
                // CoinShower leaves the burst disabled, so it has to be enabled before it is
                // played.
                shower->SetEnabled(true);
                shower->Play();
            });
        }
    }
}

void Icons(Node* panel) {
    const char* icons[] = {"coin", "gem",    "credit", "gear", "sound_on", "music_on", "lock",
                           "star", "trophy", "gift",   "cart", "calendar", "bell",     "home"};
    // The bound must match the 14 names above. Centres go from -520 to 520 (-520 + 80 * 13), and
    // 56 wide pictures leave 24 between them.
    for (int i = 0; i < 14; ++i) {
        Image* icon = ui::Image(panel, icons[i], Art(icons[i]),
                                {-520.0f + 80.0f * static_cast<float>(i), 60}, {56, 56});
        // The entries are C strings, so one side is made a std::string to compare the text and not
        // the pointers.
        if (std::string(icons[i]) == "star") {
            AddBreathing(&icon->node(), 1.2f, 1.18f); // the star breathes
        }
    }
    // A win line running through the icons, as the slots draw them.
    Node* line = ui::Group(panel, "WinLine", {0, 60}, {1100, 80});
    line->AddWith<Polyline>([](Polyline& p) {
        // Points are relative to the WinLine group, which is centred on the icon row. They span
        // -540 to 540 and so reach just past the icon centres at both ends, within the group's
        // 1100 width.
        p.points = {{-540, -20}, {-300, 25}, {-60, -20}, {180, 25}, {420, -20}, {540, 0}};
        p.thickness = 6;
        p.color = Color::Rgb(0xff4d6d).WithAlpha(0.85f);
    });
}

void Controls(Node* panel) {
    // A switch: the "on" picture is the toggle's graphic over the "off" one.
    Image* off = ui::Image(panel, "Sound", Art("toggle_off"), {-420, -40}, {96, 48});
    Image* on = ui::Image(&off->node(), "On", Art("toggle_on"), {0, 0}, {96, 48});
    // The "on" picture covers the "off" one exactly. It must not catch the pointer, because the
    // Toggle sits on the node underneath.
    on->raycastTarget = false;
    Toggle* toggle = off->node().Add<Toggle>();
    toggle->graphic = &on->node();
    toggle->SetIsOn(true);
    ui::Text(panel, "SoundLabel", "Sound", {-300, -40}, {140, 40}, 24, kCream);

    Image* track = ui::Image(panel, "Volume", Art("slider_track"), {-20, -40}, {260, 24}, true);
    // The slider is built from three parts: the track that carries the Slider, a fill inside its
    // own area, and a knob. Fill and knob ignore the pointer, so presses on them go to the track.
    Node* fillArea = ui::Fill(&track->node(), "Fill");
    Image* fill = fillArea->AddWith<Image>([](Image& i) {
        i.sprite = Resources::LoadSprite("ui/slider_fill");
        i.type = Image::Type::Sliced;
        i.raycastTarget = false;
    });
    Image* knob = ui::Image(&track->node(), "Knob", Art("slider_knob"), {0, 0}, {40, 40});
    knob->raycastTarget = false;
    Slider* slider = track->node().Add<Slider>();
    // Both parts are connected before the value is set, so the slider knows what to move when it
    // gets its 0.6.
    slider->fillRect = &fill->node();
    slider->handleRect = &knob->node();
    slider->SetValue(0.6f);

    Image* box = ui::Image(panel, "Name", Art("input_field"), {330, -40}, {300, 56}, true);
    // The typed text and the hint share the same rectangle and left alignment, so the hint stands
    // where the typing will start.
    Text* typed = ui::Text(&box->node(), "Text", "", {0, 0}, {270, 40}, 24, kCream);
    typed->hAlign = HAlign::Left;
    Text* hint = ui::Text(&box->node(), "Placeholder", "Your name", {0, 0}, {270, 40}, 24,
                          Color::Rgb(0x8a7a9a));
    hint->hAlign = HAlign::Left;
    // The field sits on the box, which is the larger target for a press. It gets the hint as a
    // node but the typed text as a Text component.
    InputField* field = box->node().Add<InputField>();
    field->textComponent = typed;
    field->placeholder = &hint->node();
    field->characterLimit = 16;
}

void Bars(Node* panel) {
    ui::Image(panel, "LevelBar", Art("bar_bg"), {-250, -130}, {420, 36}, true);
    // The fill is 8 smaller than its background each way (412 by 28 in 420 by 36), which leaves a
    // rim of 4 on every side. Both are centred on the same point.
    Image* fill = ui::Image(panel, "LevelFill", Art("bar_fill_gold"), {-250, -130}, {412, 28});
    fill->type = Image::Type::Filled;
    // The amount is a fraction of the picture, so 0.65 shows 65 percent of the bar.
    fill->SetFillAmount(0.65f);
    ui::Text(panel, "LevelText", "LEVEL 7", {-250, -130}, {420, 36}, 22, Color::White,
             FontFace::SansBold)
        ->shadow = true;
    Image* radial = ui::Image(panel, "Timer", Art("coin"), {150, -130}, {72, 72});
    radial->type = Image::Type::Filled;
    // The same filled type as the level bar, but swept round the centre: 0.75 shows three quarters
    // of the coin.
    radial->fillMethod = Image::FillMethod::Radial360;
    radial->fillOrigin = 2;
    radial->SetFillAmount(0.75f);
    // Checks that colour and bold tags take effect in the middle of a line.
    ui::Text(panel, "Rich", "Win <color=yellow><b>1,000,000</b></color> gold!", {380, -130},
             {340, 60}, 26, kCream);
}

} // namespace

void BuildStyleGallery(Engine& engine) {
    Node* canvas = ui::Canvas(engine, "Canvas");
    Image* bg = ui::Fill(canvas, "Background")->AddWith<Image>([](Image& i) {
        i.sprite = Resources::LoadSprite("ui/bg_casino");
    });
    // The background spans the whole canvas, so as a pointer target it would be hit wherever
    // nothing lies over it.
    bg->raycastTarget = false;
    ui::Image(canvas, "Logo", Art("logo"), {0, 290}, {360, 110})->preserveAspect = true;
    Image* panel = ui::Image(canvas, "Panel", Art("panel"), {0, -40}, {1200, 540}, true);
    ui::Image(&panel->node(), "Ribbon", Art("panel_header"), {0, 250}, {420, 70}, true);
    ui::Text(&panel->node(), "Title", "House Style", {0, 254}, {400, 50}, 32, kGold,
             FontFace::SerifBold)
        ->shadow = true;
    // The counter must exist before Buttons runs, because the Play listener captures its pointer.
    // Its label is set here too, ahead of any click.
    ClickCounter* counter = panel->node().Add<ClickCounter>();
    counter->label = ui::Text(&panel->node(), "Clicks", "Clicks: 0", {0, -215}, {300, 40}, 26,
                              kCream, FontFace::SansBold);
    Buttons(&panel->node(), counter);
    Icons(&panel->node());
    Controls(&panel->node());
    Bars(&panel->node());
    // A designer's screen: Escape goes to the game's home; the focus ring walks its controls.
    canvas->AddWith<ScreenKeys>([](ScreenKeys& k) { k.back = [] { Scenes::Load(1); }; });
}

} // namespace gild
