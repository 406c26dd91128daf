/*
 * Builds the common parts of a slot screen in code: the cabinet around the reel window, the top
 * bar, win texts, effects, pay lines, cards, sound sources and key handling. Cabinet places
 * sprites in world units, while the interface pieces hang under a canvas parent in pixels, at 72
 * pixels to a unit. The builders keep no state; they return the nodes or components, or fill a
 * pointer given by the caller, who wires them to a machine. Pieces meant for a passing moment are
 * left inactive until something shows them.
 */
#include "themedslots/SlotScreenKit.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/synth/SoundBank.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Navigation.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Polyline.h"
#include "engine/ui/UiBuild.h"
#include "shell/HouseStyle.h"
#include "themedslots/ReelBuild.h"
#include "themedslots/WinningLine.h"

namespace gild::slotkit_ui {

// The search from position 0 is a starts-with test. What follows the prefix goes to the emoji
// lookup, and `emojiSize` counts only there; other paths load as sprites.
SpriteRef Picture(const std::string& path, float emojiSize) {
    constexpr std::string_view kEmoji = "emoji:";
    if (path.rfind(kEmoji, 0) == 0) {
        return Resources::Emoji(path.substr(kEmoji.size()), emojiSize);
    }
    return Resources::LoadSprite(path);
}

namespace {
void WorldSprite(Node* root, const std::string& name, const std::string& art, Vec2 at, Vec2 size,
                 int order) {
    Node* n = root->CreateChild(name);
    n->localPosition = {at.x, at.y, 0};
    n->AddWith<SpriteRenderer>([&](SpriteRenderer& s) {
        s.sprite = Resources::LoadSprite(art);
        s.size = size;
        s.sortingOrder = order;
    });
}
} // namespace

void Cabinet(Engine& engine, const ReelLayout& layout, const std::string& backdrop,
             const std::string& theme) {
    Node* root = engine.CreateNode("Cabinet");
    const std::string suffix = theme.empty() ? "" : "_" + theme;
    // The 1280 x 720 canvas at 72 pixels a unit is about 17.78 x 10 units, so the backdrop fills
    // the view and its edges lie at y = 5 and -5.
    WorldSprite(root, "Backdrop", backdrop, {0, 0}, {1280.0f / 72, 10}, -100);
    const Vec2 win = layout.WindowSize();
    const float top = layout.centre.y + win.y / 2;
    const float bottom = layout.centre.y - win.y / 2;
    // Opaque bands over the strips above and below the window.
    const float topH = 5.0f - top;
    const float bottomH = bottom + 5.0f;
    WorldSprite(root, "Top", "themedslots/cabinet_top" + suffix, {0, top + topH / 2},
                {1280.0f / 72, topH}, 10);
    WorldSprite(root, "Bottom", "themedslots/cabinet_bottom" + suffix, {0, bottom - bottomH / 2},
                {1280.0f / 72, bottomH}, 10);
    // Sorted one above the bands and larger than the window by 0.3 at each side and 0.25 above and
    // below, so it covers the seams where the bands begin.
    WorldSprite(root, "Frame", "themedslots/reel_frame" + suffix, layout.centre,
                {win.x + 0.6f, win.y + 0.5f}, 11);
}

// The texts hold placeholders and the buttons have no listener yet; the caller connects both
// through the returned TopBar.
TopBar MakeTopBar(Node* canvas, const std::string& title) {
    TopBar bar;
    Node* top = ui::Group(canvas, "TopBar", {0, 310}, {1280, 100});
    bar.home = house::IconButton(top, "Home", "home", {-592, 0});
    Image* card = ui::Image(top, "Credit", house::UiArt("card"), {-370, 0}, {300, 60}, true);
    house::Icon(&card->node(), "Icon", "credit", {-118, 0}, 44);
    bar.credit = house::Label(&card->node(), "Value", "0", {14, 1}, {220, 40},
                              house::TextRole::Button, house::cream);
    Text* name = house::Label(top, "Title", title, {0, 6}, {420, 60}, house::TextRole::Title);
    name->shadow = true;
    house::Icon(top, "Star", "star", {250, 14}, 44);
    bar.level = house::Label(top, "Level", "LEVEL 1", {370, 16}, {180, 36}, house::TextRole::Button,
                             house::gold_bright);
    ui::Image(top, "LevelTrack", house::UiArt("bar_bg"), {370, -20}, {220, 30}, true);
    // Smaller than the track by 4 pixels on every side, which leaves the track visible as a rim
    // around the fill.
    Node* fill = ui::Group(top, "LevelFill", {370, -20}, {212, 22});
    bar.levelBar = fill->AddWith<Image>([](Image& i) {
        i.sprite = house::UiArt("bar_fill_green");
        // Filled makes the fill amount decide how much of the picture is drawn, so progress needs
        // no resizing.
        i.type = Image::Type::Filled;
        i.raycastTarget = false;
    });
    bar.levelBar->SetFillAmount(0);
    bar.shop = house::IconButton(top, "Shop", "cart", {592, 0});
    return bar;
}

Text* PulsingTitle(Node* parent, const std::string& name, Vec2 at, Vec2 size, float fontSize) {
    Text* t = house::Label(parent, name, "", at, size, house::TextRole::Title);
    t->fontSize = fontSize;
    t->shadow = true;
    t->shadowColor = house::night;
    t->raycastTarget = false;
    // Rest keys the scale to 1, so changing over from Pulse in mid-swell brings the text back to
    // its normal size.
    AnimationClip rest("Rest", 0.1f);
    rest.Scale("").Key(0, {1, 1, 1});
    AnimationClip pulse("Pulse", 0.6f);
    // The last key equals the first, so the loop repeats without a jump; the peak of 1.12 falls
    // halfway, at 0.3 s.
    pulse.SetLoop().Scale("").Key(0, {1, 1, 1}).Key(0.3f, {1.12f, 1.12f, 1}).Key(0.6f, {1, 1, 1});
    Animator* a = t->node().Add<Animator>();
    a->AddClip(rest);
    a->AddClip(pulse);
    return t;
}

// The plate is a sibling of the text, not its parent, so hiding it leaves the text active and able
// to receive a win. It is created first so that the text is drawn over it. `plate` must not be
// null.
Text* WinPlate(Node* parent, const std::string& name, Vec2 at, Node** plate) {
    Image* back = ui::Image(parent, name + "Plate", house::UiArt("tooltip"), at, {440, 100}, true);
    back->raycastTarget = false;
    *plate = &back->node();
    back->node().SetActive(false);
    return PulsingTitle(parent, name, at, {360, 92}, 40);
}

Node* Banner(Node* parent, const std::string& name, const std::string& text, Vec2 at) {
    Node* b = ui::Group(parent, name, at, {600, 200});
    Image* glow = ui::Image(b, "Glow", house::UiArt("burst"), {0, 0}, {300, 300});
    glow->raycastTarget = false;
    AnimationClip turn("Turn", 6.0f);
    // One full turn in 6 s, 60 degrees a second; 360 looks the same as 0, so the loop has no
    // visible seam.
    turn.SetLoop().RotationZ().Key(0, 0).Key(6.0f, 360);
    glow->node().Add<Animator>()->AddClip(turn);
    Text* t = house::Label(b, "Text", text, {0, 0}, {600, 90}, house::TextRole::Title);
    t->fontSize = 64;
    t->shadow = true;
    t->shadowColor = house::night;
    b->SetActive(false);
    return b;
}

// Left inactive, so activating the node is what sets the burst off; SlotMachineCore::Restart does
// that by switching it off and on.
Node* CoinBurst(Node* parent, const std::string& name, Vec2 at, float direction) {
    Node* n = ui::Group(parent, name, at, {10, 10});
    n->AddWith<ParticleBurst>([direction](ParticleBurst& b) {
        b.sprites = {Resources::LoadSprite("ui/coin"), Resources::LoadSprite("ui/credit")};
        b.count = 26;
        b.size = 40;
        b.direction = direction;
        b.spread = 60;
        b.speed = {380, 640};
        b.gravity = 900;
        b.randomAngle = true;
    });
    n->SetActive(false);
    return n;
}

Node* Toast(Node* parent, const std::string& name, const std::string& text, Vec2 at) {
    Image* toast = ui::Image(parent, name, house::UiArt("toast"), at, {520, 44}, true);
    // Takes no presses, so controls underneath a visible toast still work.
    toast->raycastTarget = false;
    Text* t = house::Label(&toast->node(), "Text", text, {0, 1}, {480, 34}, house::TextRole::Body);
    // Lets a long message shrink to the label's box instead of running past the toast.
    t->bestFit = true;
    toast->node().SetActive(false);
    return &toast->node();
}

// Two sources, so the reel loop can be stopped when the reels rest without cutting off a one-shot
// that is still sounding.
Speakers MakeSpeakers(Engine& engine) {
    Node* n = engine.CreateNode("Sound");
    Speakers s;
    s.oneShots = n->CreateChild("OneShots")->Add<AudioSource>();
    s.oneShots->SetVolume(0.8f);
    s.reels = n->CreateChild("Reels")->Add<AudioSource>();
    s.reels->SetClip(SoundBank::Get("reel_spin"));
    s.reels->SetLoop(true);
    s.reels->SetVolume(0.6f);
    return s;
}

AudioClipPtr Sound(const char* name) {
    return SoundBank::Get(name);
}

namespace {
const Color kLineColours[] = {house::gold_bright,    house::ruby_light,    house::emerald_light,
                              house::sapphire_light, house::lilac,         house::gold_light,
                              Color::Rgb(0xFF9F43),  Color::Rgb(0x4DE8E0), Color::Rgb(0xFF6FD8)};

} // namespace

// Wraps round after the nine colours: index 9, the tenth line, takes the first colour again.
Color LineColour(size_t i) {
    return kLineColours[i % std::size(kLineColours)];
}

// Each entry of `lineRows` gives one row per reel, from reel 0 to reel 4, and each row must exist
// in `reels.detectors`. Only the group is returned, so a caller filling SlotMachineCore's
// `paylines` has to fetch the WinningLine from each line node.
Node* PayLineGroup(Node* parent, const std::vector<std::array<int, 5>>& lineRows,
                   const ReelLayout& L, const BuiltReels& reels, int newSlot) {
    Node* lines = ui::Group(parent, "Lines", {0, 0}, {1280, 720});
    for (size_t k = 0; k < lineRows.size(); ++k) {
        Node* ln = ui::Group(lines, "Line" + std::to_string(k + 1), {0, 0}, {1280, 720});
        WinningLine* w = ln->Add<WinningLine>();
        Node* hl = ui::Group(ln, "Highlight", {0, 0}, {1280, 720});
        Polyline* p = hl->Add<Polyline>();
        for (int r = 0; r < 5; ++r) {
            const int row = lineRows[k][static_cast<size_t>(r)];
            // Detectors are indexed by reel first, then row. The same pair gives the drawn point,
            // so the highlight passes through exactly the symbols the line checks: rows 0, 1, 2,
            // 1, 0 take detectors [0][0], [1][1], [2][2], [3][1], [4][0] and draw a V.
            w->Ds[static_cast<size_t>(r)] =
                reels.detectors[static_cast<size_t>(r)][static_cast<size_t>(row)];
            p->points.push_back(L.CanvasPoint(r, row));
        }
        p->thickness = 8;
        p->roundCaps = true;
        p->join = Polyline::Join::Round;
        p->color = LineColour(k);
        w->sp = hl;
        w->newSlot = newSlot;
        // Only the highlight is hidden here; the line node stays active, so it can check its
        // symbols as soon as the group is shown.
        hl->SetActive(false);
    }
    // Inactive until SlotMachineCore::Active shows the group, so no line checks reels that are
    // still turning.
    lines->SetActive(false);
    return lines;
}

// Returns the box and hands its number label out through `value`, which must not be null.
Node* BetBox(Node* parent, const std::string& name, const std::string& caption, Vec2 at,
             Text** value) {
    Image* box = ui::Image(parent, name, house::UiArt("tooltip"), at, {170, 64}, true);
    box->raycastTarget = false;
    house::Label(&box->node(), "Caption", caption, {0, 14}, {160, 24}, house::TextRole::Small,
                 house::text_dim);
    *value = house::Label(&box->node(), "Value", "0", {0, -10}, {160, 34}, house::TextRole::Button,
                          house::gold_bright);
    (*value)->bestFit = true;
    return &box->node();
}

// Returns the number label, not the card; the caption is fixed once built.
Text* CounterCard(Node* parent, const std::string& name, const std::string& icon,
                  const std::string& caption, Vec2 at, Color colour) {
    Image* card = ui::Image(parent, name, house::UiArt("card"), at, {250, 60}, true);
    card->raycastTarget = false;
    house::Icon(&card->node(), "Icon", icon, {-95, 0}, 44);
    house::Label(&card->node(), "Caption", caption, {20, 16}, {160, 20}, house::TextRole::Small,
                 house::text_dim);
    return house::Label(&card->node(), "Value", "0", {20, -8}, {160, 30}, house::TextRole::Button,
                        colour);
}

void ScreenKeysOn(Node* node, std::function<void()> back, std::function<void()> main) {
    // The setup lambda refers to the parameters and moves them out, so it has to run before this
    // call returns.
    node->AddWith<ScreenKeys>([&](ScreenKeys& k) {
        k.back = std::move(back);
        k.mainAction = std::move(main);
    });
}

// Gives a panel its own close and main actions, in the way ScreenKeysOn does for a whole screen.
void LayerOn(Node* panel, std::function<void()> close, std::function<void()> main) {
    panel->AddWith<BackLayer>([&](BackLayer& l) {
        l.close = std::move(close);
        l.mainAction = std::move(main);
    });
}

// `kind` is cast without a check, so it must be the number of an existing house::ButtonKind. The
// button keeps `fn`, so whatever it captures by reference must outlive the button.
Button* Action(Node* parent, const std::string& name, int kind, const std::string& label, Vec2 at,
               Vec2 size, std::function<void()> fn, float fontSize) {
    Button* b = house::WideButton(parent, name, static_cast<house::ButtonKind>(kind), label, at,
                                  size, fontSize);
    b->onClick.AddListener(std::move(fn));
    return b;
}

} // namespace gild::slotkit_ui
