// The obstacle runner's two scenes: its menu ("MainMenu", drawn with the immediate-mode
// layer) and the run itself ("Game": the character on the ground, obstacles and coins
// coming from the right over a scrolling skyline).

#include "arcade/ArcadeBuild.h"
#include "arcade/ArcadeScenes.h"
#include "arcade/ArcadeStyle.h"
#include "arcade/GenerateBG.h"
#include "arcade/GenerateObs.h"
#include "arcade/MainMenu.h"
#include "arcade/MoveObs.h"
#include "arcade/Player.h"
#include "arcade/RunnerHud.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/synth/SoundBank.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Navigation.h"

#include <string>

namespace gild {

namespace {

constexpr float kGroundTop = -3.2f; // world units; the camera shows y -5 .. 5
constexpr float kSpawnX = 11.5f;    // just past the right edge (8.9)

// An obstacle: a kinematic body tagged obsN that moves left, a block tagged "obs" that
// kills, and a coin over it for the jump that clears it.
struct ObstacleKind {
    const char* art;
    Vec2 size; // world units
};
constexpr ObstacleKind kObstacles[4] = {
    {"arcade/crate", {0.9f, 0.9f}},
    {"arcade/cone", {0.78f, 1.0f}},
    {"arcade/barrel", {0.78f, 1.1f}},
    {"arcade/spikes", {1.3f, 0.65f}},
};

Node* Obstacle(Engine& engine, int kind) {
    const ObstacleKind& k = kObstacles[kind];
    Node* root = engine.CreateNode("Obstacle" + std::to_string(kind));
    root->SetTag("obs" + std::to_string(kind));
    root->localPosition = {kSpawnX, kGroundTop, 0};
    Rigidbody2DDef body;
    body.type = BodyType2D::Kinematic;
    root->Add<Rigidbody2D>(body);
    Node* block = WorldSprite(root, "Block", k.art, {0, k.size.y / 2}, k.size, 5);
    block->SetTag("obs");
    BoxCollider2DDef box;
    box.size = {k.size.x * 0.86f, k.size.y * 0.92f};
    block->Add<BoxCollider2D>(box);
    Node* coin = WorldSprite(root, "Coin", "ui/coin", {0, k.size.y + 1.1f}, {0.55f, 0.55f}, 6);
    coin->SetTag("coin");
    CircleCollider2DDef ring;
    ring.radius = 0.27f;
    ring.isTrigger = true;
    coin->Add<CircleCollider2D>(ring);
    // Every mover is there; the first speed runs, the others wait for their phase.
    root->Add<MoveObs4>();
    root->Add<MoveObs5>()->SetEnabled(false);
    root->Add<MoveObs6>()->SetEnabled(false);
    root->Add<MoveObs7>()->SetEnabled(false);
    root->Add<MoveObs8>()->SetEnabled(false);
    return root;
}

// The skyline comes in copies wider than the 20 units between two of them (5 s at
// 4 a second): one covers the screen when the run starts, the next comes in just right of
// it.
constexpr float kSkylineWidth = 20.8f;
Node* Backdrop(Engine& engine, float x) {
    Node* root = engine.CreateNode("Skyline");
    root->localPosition = {x, 0.6f, 0};
    Rigidbody2DDef body;
    body.type = BodyType2D::Kinematic;
    root->Add<Rigidbody2D>(body);
    WorldSprite(root, "Picture", "arcade/skyline", {0, 0}, {kSkylineWidth, 8.8f}, -10);
    root->Add<MoveBG>();
    return root;
}

Animator* RunnerAnimator(Node* body) {
    Animator* animator = body->Add<Animator>();
    AnimationClip run("Run", 0.36f);
    run.SetLoop()
        .Scale()
        .Key(0, {1, 1, 1}, Ease::EaseInOut)
        .Key(0.18f, {1.06f, 0.94f, 1}, Ease::EaseInOut)
        .Key(0.36f, {1, 1, 1});
    AnimationClip jump("Jump", 0.5f);
    jump.Scale().Key(0, {0.9f, 1.12f, 1}, Ease::EaseOut).Key(0.5f, {1, 1, 1});
    animator->AddClip(std::move(run));
    animator->AddClip(std::move(jump));
    animator->DeclareBool("jump", false);
    animator->AddTransition({"Run", "Jump", {Condition::IsTrue("jump")}});
    TransitionDef back{"Jump", "Run", {}};
    back.exitTime = 1.0f;
    animator->AddTransition(back);
    animator->SetDefaultState("Run");
    return animator;
}

} // namespace

void BuildRunnerMenu(Engine& engine) {
    Node* menu = engine.CreateNode("RunnerMenu");
    AudioSource* music = ArcadeSound(menu, "Music", "runner_music");
    menu->AddWith<MainMenu>([&](MainMenu& m) {
        m.bgStyle = arcade_style::Backdrop("arcade/runner_menu");
        m.playStyle = arcade_style::GoldButton(44);
        m.soundUnmute = arcade_style::GreenButton(17);
        m.soundMute = arcade_style::PurpleButton(17);
        m.menuAS = music;
    });
    // Escape leaves the arcade for the main menu; Space, Enter or a pad's A plays.
    menu->AddWith<ScreenKeys>([](ScreenKeys& k) {
        k.back = [] { Scenes::Load(1); };
        k.mainAction = [] { Scenes::Load("Game"); };
    });
}

void BuildRunnerGame(Engine& engine) {
    Node* world = engine.CreateNode("Run");
    Node* ground = engine.CreateNode("Ground");
    ground->SetTag("ground");
    ground->localPosition = {0, kGroundTop - 1.0f, 0};
    Rigidbody2DDef still;
    still.type = BodyType2D::Static;
    ground->Add<Rigidbody2D>(still);
    BoxCollider2DDef floor;
    floor.size = {60, 2};
    ground->Add<BoxCollider2D>(floor);
    for (int i = 0; i < 6; ++i) {
        WorldSprite(ground, "Tile" + std::to_string(i), "arcade/ground",
                    {-8.9f + 3.55f * static_cast<float>(i) + 1.78f, 0.33f}, {3.56f, 1.34f}, 1);
    }

    Node* sound = engine.CreateNode("sound");
    ArcadeSound(sound, "Coin", "coin_win");
    ArcadeSound(sound, "Hit", "hit");
    ArcadeSound(sound, "Jump", "jump");
    ArcadeSound(sound, "Music", "runner_music");

    Node* runner = engine.CreateNode("Runner");
    runner->localPosition = {-5.0f, kGroundTop + 0.5f, 0};
    Rigidbody2DDef body;
    body.mass = Player::kMass;
    body.constraints = Constraints2D::FreezePositionX | Constraints2D::FreezeRotation;
    runner->Add<Rigidbody2D>(body);
    BoxCollider2DDef box;
    box.size = {0.72f, 0.95f};
    box.friction = 0;
    runner->Add<BoxCollider2D>(box);
    Node* look = WorldSprite(runner, "Body", "arcade/runner", {0, 0.02f}, {0.9f, 1.0f}, 8);
    Animator* animator = RunnerAnimator(look);
    runner->AddWith<Player>([&](Player& p) {
        p.animator = animator;
        p.gameoverstyle = arcade_style::Panel();
        p.scorestyle = arcade_style::Caption(44);
        p.homestyle = arcade_style::GoldButton(34);
        p.restartstyle = arcade_style::GreenButton(34);
    });

    world->AddWith<GenerateObs>([](GenerateObs& g) {
        for (int i = 0; i < 4; ++i) {
            g.obs[static_cast<size_t>(i)] = [i](Engine& e) { return Obstacle(e, i); };
        }
    });
    // The moon hangs still in the top right of the sky, clear of the hint and the score,
    // while the skyline's copies scroll under it.
    WorldSprite(engine.CreateNode("Moon"), "Picture", "arcade/moon", RunnerHud::kMoonAt,
                {RunnerHud::kMoonSize, RunnerHud::kMoonSize}, -9);
    // The first copy covers the screen; the generator's copies come in 20 units to its right,
    // the first of them 0.03 s into the run.
    Backdrop(engine, -0.12f);
    world->AddWith<GenerateBG>(
        [](GenerateBG& g) { g.BG = [](Engine& e) { return Backdrop(e, 20.0f - 0.12f); }; });
    world->Add<RunnerHud>();
    // Escape goes back to the runner's menu; Space (or a pad's A) jumps, Up stays the
    // runner's own jump key.
    Player* player = runner->Get<Player>();
    world->AddWith<ScreenKeys>([player](ScreenKeys& k) {
        k.back = [] { Scenes::Load("MainMenu"); };
        k.mainAction = [player] { player->MainAction(); };
        k.arrowsForPlay = true;
    });
}

} // namespace gild
