// The fortune wheel's scene (scene 10): the wheel with its sectors, pegs, pointer and ring
// of lights in the world, and at the right the credit, the prize under the pointer, the
// countdown and the spin button. Prizes and target lists come from
// content/fortune_wheel.json; content that is refused closes the wheel with the reason.

#include "casino/CasinoUi.h"
#include "casino/DotForSound.h"
#include "casino/DotLight.h"
#include "casino/FortuneWheel.h"
#include "casino/FortuneWheelConfig.h"
#include "casino/Scenes.h"
#include "casino/SetSortOrder.h"
#include "casino/TimerForSpin.h"
#include "casino/WheelFace.h"
#include "casino/WheelPart.h"
#include "engine/Engine.h"
#include "engine/GameData.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/synth/SoundBank.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Navigation.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiBuild.h"
#include "platform/Prefs.h"
#include "shell/SavedKeys.h"

#include <cmath>

namespace gild {
namespace {

using namespace casino_ui;
using namespace Vorantis;

constexpr float kRadius = 3.4f;          // the painted face, world units
const Vec2 kWheelCentre{-3.06f, -0.62f}; // left half of the screen
constexpr float kLightRadius = 3.49f;    // the ring of lights, on the rim
// Inside the painted edge, and within the band covered by the pointer tip's box, which is centred
// at 3.4 × 0.9 = 3.06 and 0.5 high.
constexpr float kPegRadius = 3.18f;

// Sector colours, in turn round the wheel.
const Color kSectorColours[] = {house::royal_purple, house::ruby,         house::sapphire,
                                house::emerald,      house::royal_purple, house::gold_dark,
                                house::sapphire,     house::ruby};

// Degrees run counter-clockwise from the right, so 90 is the top: Polar(3.4, 90) is about (0,
// 3.4).
Vec2 Polar(float r, float degrees) {
    const float a = degrees * kDegToRad;
    return {r * std::cos(a), r * std::sin(a)};
}

// `at` is local to `parent`: a sprite put under the wheel turns with it, while one put under the
// world node stays still.
Node* WorldSprite(Node* parent, const std::string& name, const std::string& art, Vec3 at,
                  int order) {
    Node* n = parent->CreateChild(name);
    n->localPosition = at;
    n->AddWith<SpriteRenderer>([&](SpriteRenderer& s) {
        s.sprite = Resources::LoadSprite(art);
        s.sortingOrder = order;
    });
    return n;
}

// The painted face: sector i centred at -a·i from the top, as the wheel's angles count.
void Face(Node* wheel, size_t sectors, float anglePerReward) {
    WheelLayout layout;
    for (size_t i = 0; i < sectors; ++i) {
        // Painted counter-clockwise from the right: segment k is sector (n - k) mod n.
        const size_t sector = (sectors - i) % sectors;
        // The colours repeat after the eighth sector, so sector 8 shares "c0" with sector 0.
        // Writing the same key again stores the same colour.
        const std::string colour = "c" + std::to_string(sector % std::size(kSectorColours));
        layout.colours[colour] = kSectorColours[sector % std::size(kSectorColours)];
        layout.segments.push_back({"", colour, 360.0f / static_cast<float>(sectors)});
    }
    Node* face = wheel->CreateChild("Face");
    // Brings the middle of segment 0 to the top. With 8 sectors the face turns 90 - 22.5 = 67.5
    // degrees, so segment 0 covers 67.5 to 112.5; segment 1 is centred at 135, which is where
    // sector 7 belongs, one step counter-clockwise of the top.
    face->SetLocalAngle(90.0f - anglePerReward / 2);
    face->AddWith<WheelFace>([&](WheelFace& f) {
        f.layout = layout;
        f.radius = kRadius;
        f.numbers = false; // each sector writes its own prize
    });
}

// Gives each prize a node with a wedge collider and a value label. All wedges are built at the
// top, on top of each other and with no turn of their own; the spread round the wheel is not made
// here. WheelPart gets the label and the collider it works with.
void Sectors(Node* wheel, const FortuneWheelContent& content, float anglePerReward) {
    Node* parent = wheel->CreateChild("Sectors");
    for (size_t i = 0; i < content.prizes.size(); ++i) {
        Node* n = parent->CreateChild("Sector" + std::to_string(i));
        PolygonCollider2DDef shape;
        shape.points.push_back({0, 0});
        // Seven points along the arc plus the hub make a wedge of eight corners. With 45 degrees a
        // sector they run from 67.5 to 112.5 in steps of 7.5, so the chords stay close to the
        // painted curve.
        for (int k = 0; k <= 6; ++k) {
            const float a = 90.0f - anglePerReward / 2 + anglePerReward * static_cast<float>(k) / 6;
            shape.points.push_back(Polar(kRadius, a));
        }
        PolygonCollider2D* collider = n->Add<PolygonCollider2D>(shape);
        Node* label = n->CreateChild("Value");
        label->localPosition = {0, kRadius * 0.7f, 0};
        TextMesh* text = label->AddWith<TextMesh>([](TextMesh& t) {
            t.characterSize = 0.5f;
            t.color = house::cream;
            t.sortingOrder = 1;
        });
        label->Add<SetSortOrder>()->layerID = 1;
        n->AddWith<WheelPart>([&](WheelPart& p) {
            p.valueText = text;
            p.pointCollider = collider;
        });
    }
}

// Unlike the sectors, the pegs are placed at their final angles here. They are children of the
// wheel, so they turn with it and their colliders sweep past the still pointer tip, one peg for
// each border.
void Pegs(Node* wheel, size_t sectors, float anglePerReward) {
    Node* parent = wheel->CreateChild("Pegs");
    for (size_t i = 0; i < sectors; ++i) {
        // On the border after sector i.
        const float a = 90.0f - anglePerReward * (static_cast<float>(i) + 0.5f);
        const Vec2 at = Polar(kPegRadius, a);
        Node* peg =
            WorldSprite(parent, "Peg" + std::to_string(i), "casino/peg", {at.x, at.y, 0}, 2);
        CircleCollider2DDef shape;
        shape.radius = 0.06f;
        peg->Add<CircleCollider2D>(shape);
        peg->Add<DotForSound>();
    }
}

// Builds the bulbs and fills `dots` with the unlit and the lit sprite, in that order. The ring
// hangs on the world node, so it does not turn with the wheel.
Node* Lights(Node* world, int count, std::array<SpriteRef, 2>& dots) {
    Node* parent = world->CreateChild("Lights");
    // The ring's seven empty slots (7 to 13) sit at the bottom, behind the stand.
    const float anglePerLight = static_cast<float>(360 / (count + 7));
    // Slot 10 is the middle of the gap. With 29 lights a step is 360 / 36 = 10 degrees and the
    // ring is turned by 280, so a slot turned 10 steps clockwise ends at 180, straight down.
    parent->SetLocalAngle(180.0f + 10.0f * anglePerLight);
    for (int k = 0; k < count; ++k) {
        Node* slot = parent->CreateChild("Light" + std::to_string(k));
        // The bulb is pushed out from its slot, which stays at the ring's centre, so turning the
        // slot carries the bulb along the rim. The slots themselves are not turned here.
        Node* bulb = WorldSprite(slot, "Bulb", "casino/bulb_off", {0, kLightRadius, 0}, 5);
        slot->AddWith<DotLight>([&](DotLight& l) { l.spRend = bulb->Get<SpriteRenderer>(); });
    }
    dots = {Resources::LoadSprite("casino/bulb_off"), Resources::LoadSprite("casino/bulb_on")};
    return parent;
}

// The needle is only a picture; the tip is a separate invisible trigger that overlaps sectors and
// pegs without pushing them. Both hang on the world node and stay at the top while the wheel turns
// below. The box is narrow, 0.04, so that it spans two sectors only briefly at a border.
Node* Pointer(Node* world) {
    Node* pointer = WorldSprite(world, "Pointer", "casino/needle", {0, kRadius - 0.3f, 0}, 6);
    Node* tip = world->CreateChild("PointerTip");
    tip->localPosition = {0, kRadius * 0.9f, 0};
    BoxCollider2DDef box;
    box.size = {0.04f, 0.5f};
    box.isTrigger = true;
    tip->Add<BoxCollider2D>(box);
    return pointer;
}

// The burst is built switched off, so nothing flies until its node is activated; the wheel
// receives that node as `winParticles`.
ParticleBurst* Particles(Node* canvas) {
    Node* n = ui::Group(canvas, "WinParticles", {-220, -120}, {10, 10});
    ParticleBurst* p = n->AddWith<ParticleBurst>([](ParticleBurst& b) {
        b.sprites = {Resources::LoadSprite("ui/credit"), Resources::LoadSprite("ui/star")};
        b.count = 40;
        b.size = 40;
        b.direction = 90;
        b.spread = 70;
        b.speed = {420, 720};
        b.gravity = 900;
        b.randomAngle = true;
    });
    n->SetActive(false);
    return p;
}

// Besides drawing the bar, it hands the credit label to the wheel as `coinstext`. The back button
// keeps a reference to `wheel`, so the wheel must live as long as the button can be pressed.
void WheelHeader(Node* canvas, FortuneWheel& wheel) {
    Node* bar = ui::Group(canvas, "Header", {0, 318}, {1280, 84});
    IconButton(bar, "Back", "home", {-596, 0}, [&wheel] { wheel.GoHome(); });
    Label(bar, "Title", "Fortune Wheel", {-380, 2}, {320, 48}, 32, kGold, true)->shadow = true;
    Image* card = ui::Image(bar, "Credit", Art("card"), {480, 0}, {280, 60}, true);
    ui::Image(&card->node(), "Icon", Art("credit"), {-110, 0}, {44, 44})->raycastTarget = false;
    Text* amount = Label(&card->node(), "Value", "0", {22, 1}, {200, 40}, 24, kGold, true);
    amount->hAlign = HAlign::Left;
    amount->wrap = false;
    amount->bestFit = true;
    amount->SetText(FortuneWheelConfig::GetValueFormated(
        saved::Get(saved::Credit, saved::Credit.fortuneWheel)));
    wheel.coinstext = amount;
}

// Builds the labels and connects them: the wheel gets the prize label and the button, the timer
// gets the countdown label and the button's node. Code that uses these pointers must run after
// this call.
void SidePanel(Node* canvas, FortuneWheel& wheel, TimerForSpin& timer,
               const FortuneWheelContent& content) {
    Node* panel = &ui::Image(canvas, "Panel", Art("panel"), {360, -40}, {480, 540}, true)->node();
    Label(panel, "Caption", "FREE SPIN EVERY 5 MINUTES", {0, 222}, {440, 30}, 20, kDim, true);
    Label(panel, "Top",
          "Win up to " +
              FortuneWheelConfig::GetValueFormated(
                  *std::max_element(content.prizes.begin(), content.prizes.end())) +
              " credit",
          {0, 180}, {440, 40}, 26, kCream, true);
    Label(panel, "PrizeLabel", "PRIZE", {0, 110}, {300, 26}, 18, kDim, true);
    wheel.selectedText = Label(panel, "Selected", "", {0, 66}, {420, 64}, 52, kGold, true);
    wheel.selectedText->shadow = true;
    Label(panel, "NextLabel", "NEXT FREE SPIN", {0, -4}, {300, 26}, 18, kDim, true);
    timer.timerText = Label(panel, "Timer", "", {0, -50}, {420, 60}, 46, kCream, true);
    Button* spin = ActionButton(
        panel, "Spin", "gold", {0, -170}, {300, 88}, "SPIN NOW", [] {}, 32);
    wheel.spinButton = spin;
    // The timer holds the same button as the wheel, but as a node, which can be shown and hidden
    // whole.
    timer.Spinbttn = &spin->node();
}

// Shows the refusal text as it came from loading, with the file, the entry and the reason; it
// wraps because that text can be long. The button leaves through the wheel's GoHome.
Node* ClosedNotice(Node* canvas, const std::string& why, FortuneWheel& wheel) {
    Node* d = Dialog(canvas, "Closed", {0, -20}, {760, 380}, "Fortune Wheel", true);
    Label(d, "Title", "The wheel is closed", {0, 80}, {640, 48}, 32, kGold, true);
    Text* body = Label(d, "Reason", why, {0, -4}, {680, 110}, 18, kCream);
    body->wrap = true;
    ActionButton(d, "Home", "gold", {0, -120}, {260, 68}, "Back home",
                 [&wheel] { wheel.GoHome(); });
    return d;
}

} // namespace

void BuildFortuneWheel(Engine& engine) {
    // In the world, under the wheel (a canvas would draw over it).
    engine.CreateNode("Backdrop")->AddWith<SpriteRenderer>([](SpriteRenderer& s) {
        s.sprite = Resources::LoadSprite("ui/bg_casino");
        s.size = {1280.0f / 72.0f, 10.0f};
        s.sortingOrder = -100;
    });

    std::string why;
    const std::optional<FortuneWheelContent> content =
        FortuneWheelContent::Load(GameData::Content("fortune_wheel.json"), why);
    Node* canvas = ui::Canvas(engine, "Canvas");
    if (!content) {
        Log::Error("fortune wheel: closed: {}", why);
        FortuneWheel* wheel = engine.CreateNode("FortuneWheel")->Add<FortuneWheel>(); // way home
        ClosedNotice(canvas, why, *wheel);
        canvas->AddWith<ScreenKeys>(
            [wheel](ScreenKeys& keys) { keys.back = [wheel] { wheel->GoHome(); }; });
        return;
    }

    FortuneWheelConfig* config =
        engine.CreateNode("Config")->AddWith<FortuneWheelConfig>([&](FortuneWheelConfig& c) {
            c.prizes = content->prizes;
            c.speedMultiplier = content->speedMultiplier;
            c.duration = content->duration;
            c.tingSound = SoundBank::Get("wheel_tick");
            // Eases out: fast at the start, settling gently on the target.
            c.animationCurve = [](float t) {
                const float u = 1.0f - std::clamp(t, 0.0f, 1.0f);
                return 1.0f - u * u * u * u;
            };
        });

    const float anglePerReward = static_cast<float>(360 / static_cast<int>(content->prizes.size()));
    Node* world = engine.CreateNode("WheelWorld");
    world->localPosition = {kWheelCentre.x, kWheelCentre.y, 0};
    Node* glow = WorldSprite(world, "WheelLights", "ui/burst", {0, 0, 0}, -2);
    glow->Get<SpriteRenderer>()->size = {kRadius * 3.2f, kRadius * 3.2f};
    glow->Get<SpriteRenderer>()->color = house::gold_light.WithAlpha(0.55f);
    Node* wheel = world->CreateChild("Wheel");
    Rigidbody2DDef body;
    body.type = BodyType2D::Kinematic;
    wheel->Add<Rigidbody2D>(body);
    Face(wheel, content->prizes.size(), anglePerReward);
    Sectors(wheel, *content, anglePerReward);
    Pegs(wheel, content->prizes.size(), anglePerReward);
    WorldSprite(world, "Rim", "casino/fortune_rim", {0, 0, 0}, 3);
    WorldSprite(world, "Hub", "casino/wheel_hub", {0, 0, 0}, 4);
    Node* grey = WorldSprite(world, "WheelGrey", "casino/wheel_shade", {0, 0, 0}, 2);
    std::array<SpriteRef, 2> dots;
    Node* lights = Lights(world, content->lights, dots);
    config->illuminatiDots = dots;
    Pointer(world);

    Node* sound = engine.CreateNode("Sound");
    AudioSource* ready = sound->CreateChild("Ready")->Add<AudioSource>();
    ready->SetClip(SoundBank::Get("wheel_ready"));
    ready->SetPlayOnEnable(false);

    Node* timerNode = engine.CreateNode("Timer");
    timerNode->SetActive(false); // the wheel switches it on when it wakes
    TimerForSpin* timer = timerNode->Add<TimerForSpin>();
    timer->WheelLights = glow;
    timer->WheelGrey = grey;
    timer->wheelavailablesound = ready;
    // The wheel opens greyed; the timer lights it when a free spin is there.
    glow->SetActive(false);
    grey->SetActive(true);

    // Last, so the config, the sectors and the lights it collects when it wakes are there.
    FortuneWheel* fortune =
        engine.CreateNode("FortuneWheel")->AddWith<FortuneWheel>([&](FortuneWheel& f) {
            f.timer4Spin = timer;
            f.wheelToRotate = wheel;
            f.wheelPartsParent = wheel->Find("Sectors");
            f.lightsParent = lights;
            f.cost = content->cost;
            f.highreward = content->highreward;
            f.lowreward = content->lowreward;
            f.highArray = content->highArray;
            f.lowArray = content->lowArray;
            WheelHeader(canvas, f);
            SidePanel(canvas, f, *timer, *content);
            f.winParticles = &Particles(canvas)->node();
            timer->Spinbttn->SetActive(false);
        });
    canvas->AddWith<ScreenKeys>([fortune](ScreenKeys& keys) {
        keys.back = [fortune] { fortune->GoHome(); };
        keys.mainAction = [fortune] { fortune->onClickSpinNow(); };
    });
}

} // namespace gild
