// Balloon pop: balloons in the casino's jewel colours rise from below the sky; the player
// taps them before they reach the gold spikes along the top. The first touch lets them go;
// the first balloon on the spikes ends the game and the score is paid out in gold.
//
// World units: the camera shows y -5 .. 5 and x -8.9 .. 8.9 (72 canvas pixels a unit).

#include "arcade/ArcadeBuild.h"
#include "arcade/ArcadeScenes.h"
#include "arcade/BaloonController.h"
#include "arcade/Boundary.h"
#include "arcade/Panel.h"
#include "arcade/ScoreText.h"
#include "arcade/Spawn.h"
#include "arcade/SpeedUp.h"
#include "arcade/scoreanimation.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/synth/SoundBank.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Navigation.h"
#include "engine/ui/UiBuild.h"
#include "shell/HouseStyle.h"

#include <array>
#include <string>

namespace gild {

namespace {

using house::TextRole;

// The steady climb of every balloon, units a second (SpeedUp adds to it as the score
// grows). From the spots below the screen a balloon reaches the spikes in about 4.7 s.
constexpr float kDrift = 1.9f;
constexpr float kSpotY = -5.6f;
constexpr std::array<float, 3> kSpotX = {-5.2f, 0.0f, 5.2f};
constexpr Vec2 kBalloonSize = {1.3f, 2.03f}; // the art is 96 x 150
constexpr float kBodyRise = 0.31f;           // the round part's centre above the node
constexpr float kSpikesY = 4.61f;            // the strip spans y 4.22 .. 5, tips at 4.3

// The balloon's colour and the lighter one of its pop (a dark flash would vanish on the
// night sky). Violet balloons take the light violet: the plain one melts into the sky.
struct Tint {
    const char* name;
    Color color;
    Color flash;
};
constexpr std::array<Tint, 5> kTints = {{{"Ruby", house::ruby, house::ruby_light},
                                         {"Sapphire", house::sapphire, house::sapphire_light},
                                         {"Emerald", house::emerald, house::emerald_light},
                                         {"Gold", house::gold_bright, house::gold_light},
                                         {"Violet", house::lilac, house::lilac}}};

// The pop: a flash of light in the balloon's colour and a ring of stars flying apart.
Node* PopEffect(Engine& engine, Color color) {
    Node* root = engine.CreateNode("Pop");
    WorldSprite(root, "Flash", "ui/burst", {0, 0}, {2.2f, 2.2f}, 12, color);
    AnimationClip burst("Burst", BaloonController::kEffectLife);
    burst.Scale("Flash")
        .Key(0, {0.3f, 0.3f, 1}, Ease::EaseOut)
        .Key(0.18f, {1.2f, 1.2f, 1}, Ease::EaseIn)
        .Key(0.4f, {0, 0, 1});
    for (int i = 0; i < 6; ++i) {
        const std::string name = "Star" + std::to_string(i);
        WorldSprite(root, name, "ui/star", {0, 0}, {0.42f, 0.42f}, 13,
                    i % 2 == 0 ? Color::White : house::gold_light);
        const float angle = 60.0f * static_cast<float>(i) + 15.0f;
        const Vec3 out = Quat::Euler(0, 0, angle).Rotate(Vec3{1.3f, 0, 0});
        burst.Position(name).Key(0, {0, 0, 0}, Ease::EaseOut).Key(0.45f, out);
        burst.Scale(name)
            .Key(0, {1, 1, 1})
            .Key(0.3f, {1, 1, 1}, Ease::EaseIn)
            .Key(0.45f, {0, 0, 1});
    }
    root->Add<Animator>()->AddClip(std::move(burst));
    return root;
}

// The balloon's look: it swells out of its spot, then sways as it climbs; "Move" squashes
// it (the pop itself is the effect it leaves behind).
Animator* BalloonAnimator(Node* look) {
    Animator* animator = look->Add<Animator>();
    AnimationClip inflate("Inflate", 0.3f);
    inflate.Scale().Key(0, {0.6f, 0.6f, 1}, Ease::EaseOut).Key(0.3f, {1, 1, 1});
    AnimationClip sway("Sway", 2.4f);
    sway.SetLoop()
        .RotationZ()
        .Key(0, 0, Ease::EaseInOut)
        .Key(0.6f, 5, Ease::EaseInOut)
        .Key(1.8f, -5, Ease::EaseInOut)
        .Key(2.4f, 0);
    AnimationClip squash("Squash", 0.1f);
    squash.Scale().Key(0, {1, 1, 1}).Key(0.1f, {1.25f, 0.8f, 1});
    animator->AddClip(std::move(inflate));
    animator->AddClip(std::move(sway));
    animator->AddClip(std::move(squash));
    animator->DeclareBool("basket", true);
    TransitionDef away{"Inflate", "Sway", {Condition::IsFalse("basket")}};
    away.exitTime = 1.0f;
    animator->AddTransition(away);
    animator->AddTransition({Animator::kAnyState, "Squash", {Condition::Trigger("Move")}});
    animator->SetDefaultState("Inflate");
    return animator;
}

Node* Balloon(Engine& engine, const Tint& tint) {
    Node* root = engine.CreateNode(std::string(tint.name) + "Balloon");
    root->SetTag("Balloon");
    Rigidbody2DDef body;
    body.type = BodyType2D::Kinematic;
    body.velocity = {0, kDrift};
    root->Add<Rigidbody2D>(body);
    CircleCollider2DDef round;
    round.radius = 0.6f;
    round.offset = {0, kBodyRise};
    root->Add<CircleCollider2D>(round);
    Node* look = WorldSprite(root, "Look", "arcade/balloon", {0, 0}, kBalloonSize, 10, tint.color);
    Node* spot = root->CreateChild("Spawnpoint");
    spot->localPosition = {0, kBodyRise, 0};
    Animator* animator = BalloonAnimator(look);
    const Color flash = tint.flash;
    root->AddWith<BaloonController>([&](BaloonController& c) {
        c.anim = animator;
        c.Spawnpoint = spot;
        c.obj = [flash](Engine& e) { return PopEffect(e, flash); };
    });
    root->Add<SpeedUp>();
    return root;
}

// "Level N cleared": fades in big, holds, fades out; the trigger "level" starts it again.
Animator* LevelBanner(Node* canvas, Text*& text) {
    Node* banner = ui::Group(canvas, "LevelBanner", {0, 110}, {900, 120});
    banner->Add<CanvasGroup>()->alpha = 0;
    text = house::Label(banner, "Text", "Level 0 cleared", {0, 0}, {900, 120}, TextRole::Title);
    text->fontSize = 64;
    Animator* animator = banner->Add<Animator>();
    AnimationClip hidden("Hidden", 0);
    hidden.Opacity().Key(0, 0);
    AnimationClip show("Show", 2.4f);
    show.Opacity().Key(0, 0, Ease::EaseOut).Key(0.25f, 1).Key(1.9f, 1, Ease::EaseIn).Key(2.4f, 0);
    show.Scale()
        .Key(0, {0.6f, 0.6f, 1}, Ease::EaseOut)
        .Key(0.3f, {1.1f, 1.1f, 1}, Ease::EaseInOut)
        .Key(0.5f, {1, 1, 1});
    animator->AddClip(std::move(hidden));
    animator->AddClip(std::move(show));
    animator->AddTransition({Animator::kAnyState, "Show", {Condition::Trigger("level")}});
    TransitionDef back{"Show", "Hidden", {}};
    back.exitTime = 1.0f;
    animator->AddTransition(back);
    return animator;
}

// The result panel: the final score, the note that it went to the gold, home and again.
house::Panel ResultPanel(Node* canvas, Boundary* boundary) {
    house::Panel p = house::MakePanel(canvas, "ResultPanel", "Game Over", {640, 440});
    house::Label(p.body, "Caption", "Balloons popped", {0, 120}, {520, 40}, TextRole::Header);
    boundary->finaltxt =
        house::Label(p.body, "FinalScore", "0", {0, 46}, {520, 90}, TextRole::Title);
    boundary->finaltxt->fontSize = 80;
    house::Icon(p.body, "Coin", "coin", {-92, -32}, 40);
    boundary->goldtxt =
        house::Label(p.body, "GoldPaid", "+0 gold", {28, -32}, {200, 40}, TextRole::Header);
    Button* home = house::WideButton(p.body, "Home", house::ButtonKind::Purple, "Home",
                                     {-140, -118}, {230, 72});
    Button* again = house::WideButton(p.body, "PlayAgain", house::ButtonKind::Gold, "Play again",
                                      {140, -118}, {230, 72});
    home->onClick.AddListener(boundary, [boundary] { boundary->sceneLoad(1); });
    again->onClick.AddListener(boundary, [boundary] { boundary->sceneLoad(17); });
    p.close->onClick.AddListener(boundary, [boundary] { boundary->sceneLoad(1); });
    house::CloseOnBack(p, again);
    boundary->panel = p.root;
    return p;
}

} // namespace

void BuildBalloon(Engine& engine) {
    WorldSprite(engine.CreateNode("Sky"), "Picture", "arcade/balloon_sky", {0, 0}, {17.78f, 10.0f},
                -10);

    // The spawner comes before the score display: in a frame it re-arms the level lock
    // before the display looks at it, so a threshold is announced once.
    Node* spawner = engine.CreateNode("Spawn");
    Node* spots = spawner->CreateChild("Spawnpoint");
    spots->localPosition = {0, kSpotY, 0};
    for (size_t i = 0; i < kSpotX.size(); ++i) {
        spots->CreateChild("Spot" + std::to_string(i))->localPosition = {kSpotX[i], 0, 0};
    }
    AudioSource* pop = ArcadeSound(spawner, "PopSound", "balloon_pop");
    AudioSource* complete = ArcadeSound(spawner, "CompleteSound", "level_up");
    Spawn* spawn = spawner->AddWith<Spawn>([&](Spawn& s) {
        s.Spawnpoint = spots;
        for (const Tint& tint : kTints) {
            s.obj.push_back([&tint](Engine& e) { return Balloon(e, tint); });
        }
        s.popsound = pop;
        s.complete = complete;
    });
    spawn->SetEnabled(false);

    Node* spikes = engine.CreateNode("Boundary");
    spikes->localPosition = {0, kSpikesY, 0};
    WorldSprite(spikes, "Strip", "arcade/spike_line", {0, 0}, {17.78f, 0.78f}, 20);
    BoxCollider2DDef strip;
    strip.size = {17.9f, 0.7f};
    strip.offset = {0, 0.04f};
    strip.isTrigger = true;
    spikes->Add<BoxCollider2D>(strip);
    Boundary* boundary = spikes->Add<Boundary>();
    boundary->spawner = spawn;
    boundary->Gameover = ArcadeSound(spikes, "GameOver", "game_over");

    Node* canvas = ui::Canvas(engine, "Canvas");
    Node* hud = ui::Group(canvas, "Hud", {-470, 268}, {280, 110});
    house::Label(hud, "Caption", "SCORE", {0, 30}, {260, 36}, TextRole::Small, house::gold_bright);
    Text* scoreText = house::Label(hud, "Score", "0", {0, -14}, {260, 64}, TextRole::Title);
    Text* levelText = nullptr;
    Animator* levelAnim = LevelBanner(canvas, levelText);
    Button* homeButton = house::IconButton(canvas, "Home", "home", {580, 264}, 64);
    homeButton->onClick.AddListener(boundary, [boundary] { boundary->sceneLoad(1); });

    Node* info = ui::Group(canvas, "Info", {0, -20}, {900, 200});
    house::Label(info, "Goal", "Pop the balloons before they reach the spikes", {0, 40}, {900, 60},
                 TextRole::Header);
    house::Label(info, "Start", "Tap anywhere to start", {0, -30}, {900, 70}, TextRole::Title);

    canvas->AddWith<ScoreText>([&](ScoreText& s) {
        s.scoretext = scoreText;
        s.levelcleared = levelText;
        s.levelanim = levelAnim;
    });
    canvas->AddWith<scoreanimation>([&](scoreanimation& a) {
        a.sp = spawn;
        a.infoText = info;
    });
    house::Panel result = ResultPanel(canvas, boundary);
    canvas->AddWith<Panel>([&](Panel& p) { p.panel = result.root; });
    // Escape goes home, as the home button; the game has no main action (balloons are
    // popped by clicking them), the result panel's is "Play again".
    canvas->AddWith<ScreenKeys>([boundary](ScreenKeys& k) {
        k.back = [boundary] { boundary->sceneLoad(Boundary::kHomeScene); };
    });
}

} // namespace gild
