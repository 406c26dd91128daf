// The obstacle runner: its menu's sound switch, coins, a hit that stops the game, the
// speed phases, and a jump that clears an obstacle only when it is timed.

#include "arcade/GenerateObs.h"
#include "arcade/MainMenu.h"
#include "arcade/Player.h"
#include "arcade/RunnerHud.h"
#include "economy/AdManager.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Presentation.h"
#include "engine/RoundInPlay.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/gui/Gui.h"
#include "engine/input/Input.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Fonts.h"
#include "engine/render/Renderer.h"
#include "platform/Prefs.h"
#include "support/GameFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace gild::test {
namespace {

class Runner : public GameFixture {
protected:
    void Tap(float fx, float fy) { // a point given as fractions of the screen from the top left
        Input& in = runtime().presentation().input();
        const Vec2 p{fx * 1280, fy * 720};
        in.QueuePointer(p, Input::PointerAction::Move);
        in.QueuePointer(p, Input::PointerAction::Down);
        in.QueuePointer(p, Input::PointerAction::Up);
        RunFrames(3);
    }
    Player* player() { return FindObject<Player>(); }
    /// Something tagged `tag` where the runner stands.
    void PlaceOnRunner(const char* tag, bool trigger) {
        Node* n = engine().CreateNode(std::string("Test ") + tag);
        n->SetTag(tag);
        const Vec3 at = player()->node().WorldPosition();
        n->localPosition = at;
        if (trigger) {
            CircleCollider2DDef c;
            c.isTrigger = true;
            c.radius = 0.3f;
            n->Add<CircleCollider2D>(c);
        } else {
            BoxCollider2DDef b;
            b.size = {0.4f, 0.4f};
            n->Add<BoxCollider2D>(b);
        }
    }
};

// A run is a round in play: with the house banner asked for by the screen before, a click
// low on the screen, where the banner's corner is, only jumps.
TEST_F(Runner, AClickLowOnTheScreenOnlyJumps) {
    Prefs::SetInt("firsttime", 1); // the daily rewards taken: home opens nothing over it
    Prefs::SetInt("LastClaimedDay", 6);
    Prefs::SetInt("DayClaimed_6", 1);
    for (const char* day : {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}) {
        Prefs::SetInt(day, 1);
    }
    LoadScene("0");
    ASSERT_TRUE(RunUntil([&] { return Scenes::Active().name == "Home"; }, 10));
    RunFor(1);
    ASSERT_NE(AdManager::Instance, nullptr);
    ASSERT_TRUE(AdManager::Instance->bannerShowing()) << "the banner stands on the home screen";
    LoadScene("Game");
    RunFrames(2);
    AdManager::Instance->ShowBannerAd();
    RunFrames(2);
    EXPECT_TRUE(RoundInPlay::Any());
    for (const float x : {0.05f, 0.12f, 0.5f, 0.95f}) {
        SCOPED_TRACE(x);
        ASSERT_TRUE(RunUntil([&] { return player()->isGrounded; }, 3));
        Tap(x, 0.96f);
        EXPECT_FALSE(player()->isGrounded) << "the click jumps";
        RunFor(0.5);
        EXPECT_EQ(Scenes::Active().name, "Game") << "and opens nothing else";
    }
    EXPECT_FALSE(AdManager::Instance->bannerShowing());
}

// The moon hangs in the sky while the skyline scrolls; the score and the hint keep clear
// of it, the score box holds seven digits and the menu's play button is centred.
TEST_F(Runner, TheMoonStaysStillClearOfTheScoreAndTheHint) {
    LoadScene("Game");
    RunFrames(2);
    Node* moon = FindByName("Moon");
    ASSERT_NE(moon, nullptr);
    const Vec3 at = moon->WorldPosition();
    const float skylineAt = FindByName("Skyline")->WorldPosition().x;
    RunFor(2);
    EXPECT_LT(FindByName("Skyline")->WorldPosition().x, skylineAt - 7) << "the city scrolls";
    EXPECT_EQ(moon->WorldPosition().x, at.x);
    EXPECT_EQ(moon->WorldPosition().y, at.y);

    // In canvas pixels from the top left.
    const float half = RunnerHud::kMoonSize / 2;
    const Vec2 moonTopLeft = Camera::MainWorldToCanvas({at.x - half, at.y + half, 0});
    const Vec2 moonBottomRight = Camera::MainWorldToCanvas({at.x + half, at.y - half, 0});
    EXPECT_GT(moonTopLeft.y, 0.0f) << "inside the screen";
    EXPECT_LT(moonBottomRight.x, 1280.0f);
    for (const GuiRect& r : {RunnerHud::kScoreBox, RunnerHud::kHint}) {
        const float left = r.x * 1280, right = (r.x + r.width) * 1280;
        const float top = r.y * 720, bottom = (r.y + r.height) * 720;
        const bool apart = right < moonTopLeft.x || left > moonBottomRight.x ||
                           bottom < moonTopLeft.y || top > moonBottomRight.y;
        EXPECT_TRUE(apart) << "a box at " << r.x << ", " << r.y;
    }
    FontCache& fonts = runtime().presentation().renderer().fonts();
    const float ink =
        fonts.Measure(FontFace::SansBold, RunnerHud::kScoreFont, RunnerHud::ScoreText(9999999));
    EXPECT_LT(ink + 40, RunnerHud::kScoreBox.width * 1280) << "seven digits and the box's rim";
    EXPECT_FLOAT_EQ(MainMenu::kPlayButton.x + MainMenu::kPlayButton.width / 2, 0.5f);
}

TEST_F(Runner, TheMenusFirstStartSwitchesSoundOnAndItsButtonStoresAtOnce) {
    LoadScene("MainMenu");
    RunFrames(2);
    EXPECT_EQ(Prefs::GetInt("Sound", 1), 1) << "the one sound setting: on from a fresh install";
    MainMenu* menu = FindObject<MainMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->menuAS->isPlaying());
    Tap(0.9f, 0.1f); // the sound button
    EXPECT_EQ(Prefs::GetInt("sound", -1), 0);
    EXPECT_FALSE(menu->menuAS->isPlaying());
    Tap(0.9f, 0.1f);
    EXPECT_EQ(Prefs::GetInt("sound", -1), 1);
    EXPECT_TRUE(menu->menuAS->isPlaying());
}

TEST_F(Runner, ACoinAdds100AndGoesAHitStopsTheGameUntilTheRunIsLeft) {
    LoadScene("Game");
    RunFrames(2);
    PlaceOnRunner("coin", true);
    RunFrames(3);
    EXPECT_EQ(player()->score, 100);
    EXPECT_EQ(FindByName("Test coin"), nullptr);

    PlaceOnRunner("obs", false);
    RunFrames(3);
    EXPECT_TRUE(player()->isDead);
    EXPECT_EQ(Time::Scale(), 0.0f);
    Key("Up"); // a dead runner does not jump
    EXPECT_FALSE(player()->node().Get<Rigidbody2D>()->velocity().y > 0.1f);
    Key("Escape"); // back to the runner's menu: time runs again
    RunFrames(2);
    EXPECT_EQ(Time::Scale(), 1.0f);
    EXPECT_EQ(MainMenu::BestThisRun, 100);
}

// Space (the screen's main action, as a pad's A) jumps while running and starts a new run
// once this one is over; Up stays a jump key of the runner's own.
TEST_F(Runner, TheMainActionJumpsAndStartsANewRunAfterAHit) {
    LoadScene("Game");
    RunFrames(2);
    for (const char* key : {"Space", "Up"}) {
        SCOPED_TRACE(key);
        RunUntil([this] { return player()->isGrounded; }, 3);
        RunFrames(5); // standing, not touching down
        Key(key);
        EXPECT_GT(player()->node().Get<Rigidbody2D>()->velocity().y, 0.1f);
    }
    RunUntil([this] { return player()->isGrounded; }, 3);
    PlaceOnRunner("obs", false);
    RunFrames(3);
    ASSERT_TRUE(player()->isDead);
    Key("Space");
    EXPECT_TRUE(player()->isDead) << "a jump pressed as the runner hits starts nothing";
    RunFor(Player::kRestartAfter);
    Key("Space");
    RunFrames(2);
    ASSERT_NE(player(), nullptr);
    EXPECT_FALSE(player()->isDead) << "a new run";
    EXPECT_EQ(Time::Scale(), 1.0f);
}

// With the runner out of the way the obstacles come on their own: every 1.6 s at 4 a
// second until 30 s, then every 1.5 s, and the first one after 30 s speeds every obstacle
// on screen up to 5.
TEST_F(Runner, AfterThirtySecondsObstaclesComeEvery1_5sAtSpeedFive) {
    LoadScene("Game");
    RunFrames(1);
    player()->node().Destroy();
    GenerateObs* obs = FindObject<GenerateObs>();
    std::vector<float> sent;
    float lastT1 = 0;
    while (obs->t < 31.7f) {
        RunFrames(1);
        if (obs->t1 < lastT1) {
            sent.push_back(obs->t);
        }
        lastT1 = obs->t1;
    }
    ASSERT_GE(sent.size(), 4u);
    std::vector<float> before, after;
    for (size_t i = 1; i < sent.size(); ++i) {
        (sent[i] < 30 ? before : after).push_back(sent[i] - sent[i - 1]);
    }
    ASSERT_FALSE(after.empty());
    for (float gap : before) {
        EXPECT_NEAR(gap, 1.62f, 0.011f); // the first step past 1.6 s
    }
    EXPECT_NEAR(after.back(), 1.52f, 0.011f);
    for (int kind = 0; kind < 4; ++kind) {
        for (Node* n : FindAllWithTag("obs" + std::to_string(kind))) {
            EXPECT_FLOAT_EQ(n->Get<Rigidbody2D>()->velocity().x, -5.0f) << n->name();
        }
    }
}

// The jump clears the first obstacle when it is timed, and only then: jumps too early land
// in front of it, jumps too late run into it.
TEST_F(Runner, OnlyATimedJumpClearsTheFirstObstacle) {
    std::vector<float> cleared;
    int died = 0;
    for (float at = 2.4f; at <= 4.2f; at += 0.15f) {
        LoadScene("Game");
        RunFor(at);
        Key("Space");
        RunFor(5.0 - at);
        if (player()->isDead) {
            ++died;
        } else {
            cleared.push_back(at);
        }
    }
    for (size_t i = 0; i < cleared.size(); ++i) {
        RecordProperty("cleared_at_ms_" + std::to_string(i), static_cast<int>(cleared[i] * 1000));
    }
    ASSERT_FALSE(cleared.empty());
    EXPECT_GT(died, 3);
    EXPECT_LT(cleared.back() - cleared.front(), 0.61f);
}

} // namespace
} // namespace gild::test
