// Balloon pop from tap to payout: popping, the best score, the level announcements, the
// game over and its result panel.

#include "BalloonFixture.h"
#include "engine/Log.h"
#include "engine/RoundInPlay.h"
#include "engine/Scenes.h"
#include "engine/anim/Animator.h"

namespace gild::test {
namespace {

class BalloonGame : public BalloonFixture {};

TEST_F(BalloonGame, TapPopsTheBalloonForOnePointAndLeavesAPopThatGoesAfterFourSeconds) {
    OpenGame();
    EXPECT_TRUE(At("Canvas/Info")->activeInHierarchy());
    EXPECT_FALSE(At("Canvas/ResultPanel")->activeInHierarchy());
    StartPlaying();
    EXPECT_FALSE(At("Canvas/Info")->activeInHierarchy());
    EXPECT_TRUE(spawn()->enabled());

    Node* balloon = WaitForBalloon();
    ASSERT_NE(balloon, nullptr);
    const std::string name = balloon->name();
    Tap(CanvasOf(balloon));
    RunFrames(3);
    EXPECT_TRUE(Balloons().empty());
    EXPECT_EQ(ScoreText::ScoreUpdate, 1);
    EXPECT_EQ(Shown("Canvas/Hud/Score"), "1");
    EXPECT_EQ(Prefs::GetInt("Score", -1), 0) << "the display consumes the point";
    ASSERT_NE(FindByName("Pop"), nullptr);
    RunFor(3.8);
    EXPECT_NE(FindByName("Pop"), nullptr);
    RunFor(0.3);
    EXPECT_EQ(FindByName("Pop"), nullptr);
}

TEST_F(BalloonGame, ATapOnTheSkyScoresNothing) {
    OpenGame();
    StartPlaying();
    ASSERT_NE(WaitForBalloon(), nullptr);
    Tap({640, 200}); // the balloons are still low
    RunFrames(3);
    EXPECT_EQ(ScoreText::ScoreUpdate, 0);
    EXPECT_EQ(Balloons().size(), 1u);
}

// The final score goes to the gold, read with 5000 when it was never stored; the panel
// shows it; a second balloon on the spikes pays nothing more.
TEST_F(BalloonGame, GameOverAddsTheScoreToTheGoldOnce) {
    struct Case {
        int storedGold; // < 0: never stored (only the first case: the store stays)
        int score;
        int goldAfter;
    };
    for (const Case c : {Case{-1, 37, 5037}, Case{1200, 37, 1237}, Case{1200, 0, 1200}}) {
        SCOPED_TRACE(c.storedGold);
        Restart();
        if (c.storedGold >= 0) {
            Prefs::SetInt("NewAllGold", c.storedGold);
        }
        OpenGame();
        StartPlaying();
        ScoreText::ScoreUpdate = c.score;
        ASSERT_TRUE(RunUntil([&] { return boundary()->g == 2; }, 10.0));
        EXPECT_EQ(boundary()->s, c.score);
        EXPECT_EQ(Prefs::GetInt("NewAllGold", -1), c.goldAfter);
        EXPECT_EQ(ScoreText::ScoreUpdate, 0);
        EXPECT_TRUE(At("Canvas/ResultPanel")->activeInHierarchy());
        EXPECT_EQ(Shown("Canvas/ResultPanel/Frame/Body/FinalScore"), std::to_string(c.score));
        EXPECT_EQ(Shown("Canvas/ResultPanel/Frame/Body/GoldPaid"),
                  "+" + std::to_string(c.score) + " gold");
        EXPECT_EQ(Log::CountCaptured(LogLevel::Info, "ssss  " + std::to_string(c.score)), 1);
        RunFor(5); // more balloons reach the spikes behind the panel
        EXPECT_EQ(Prefs::GetInt("NewAllGold", -1), c.goldAfter);
        EXPECT_EQ(boundary()->g, 2);
    }
}

TEST_F(BalloonGame, ResultPanelGoesHomeOrPlaysAgainAndEscapeGoesHome) {
    struct Case {
        const char* how; // a panel button, or "" for the Escape key
        int scene;
    };
    for (const Case c : {Case{"Home", 1}, Case{"PlayAgain", 17}, Case{"", 1}}) {
        SCOPED_TRACE(c.how);
        Restart();
        OpenGame();
        StartPlaying();
        ScoreText::ScoreUpdate = 9;
        ASSERT_TRUE(RunUntil([&] { return boundary()->g == 2; }, 10.0));
        if (*c.how != '\0') {
            Click(std::string("Canvas/ResultPanel/Frame/Body/") + c.how);
        } else {
            Key("Escape");
        }
        RunFrames(2);
        EXPECT_EQ(Scenes::Active().index, c.scene);
    }
}

// The balloons rising are a round in play (the banner and queued pop-ups wait); leaving
// it by the home button or Escape pays the points popped, as the game over would.
TEST_F(BalloonGame, LeavingWhileBalloonsRisePaysThePointsPopped) {
    for (const char* how : {"Canvas/Home", ""}) {
        SCOPED_TRACE(*how ? how : "Escape");
        Restart();
        Prefs::SetInt("NewAllGold", 1000);
        for (const char* day : {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}) {
            Prefs::SetInt(day, 1); // home then grants no weekly gold on top
        }
        OpenGame();
        EXPECT_FALSE(RoundInPlay::Any()) << "nothing is at stake before the first touch";
        StartPlaying();
        EXPECT_TRUE(RoundInPlay::Any());
        ScoreText::ScoreUpdate = 12;
        RunFrames(2);
        if (*how) {
            Click(how);
        } else {
            Key("Escape");
        }
        RunFrames(2);
        EXPECT_EQ(Scenes::Active().index, 1);
        EXPECT_EQ(Prefs::GetInt("NewAllGold", -1), 1012);
        EXPECT_FALSE(RoundInPlay::Any());
    }
}

TEST_F(BalloonGame, TheGameOverEndsTheRoundAndStopsTheBalloons) {
    OpenGame();
    StartPlaying();
    ASSERT_TRUE(RunUntil([&] { return boundary()->g == 2; }, 10.0));
    EXPECT_FALSE(RoundInPlay::Any());
    Click("Canvas/ResultPanel/Frame/Body/Caption"); // a press on the panel starts nothing
    RunFor(Spawn::kBalloonLife + 0.5);
    EXPECT_TRUE(Balloons().empty()) << "no balloon is let go after the game over";
    EXPECT_FALSE(RoundInPlay::Any());
}

// A game left without its panel (Escape, say) must not hand its score or its level lock
// to the next one.
TEST_F(BalloonGame, ANewGameStartsFromZeroHoweverTheLastWasLeft) {
    ScoreText::ScoreUpdate = 118;
    ScoreText::l = 1;
    OpenGame();
    EXPECT_EQ(ScoreText::ScoreUpdate, 0);
    EXPECT_EQ(ScoreText::l, 0);
    EXPECT_EQ(Shown("Canvas/Hud/Score"), "0");
}

// The best is in the store the very frame its point arrives, and stays when the game ends
// in the next physics step (before the display looks again).
TEST_F(BalloonGame, NewBestIsStoredTheFrameItIsReached) {
    Prefs::SetInt("HighScore", 5);
    OpenGame();
    StartPlaying();
    ScoreText::ScoreUpdate = 5;
    Node* balloon = WaitForBalloon();
    ASSERT_NE(balloon, nullptr);
    Tap(CanvasOf(balloon));
    ASSERT_TRUE(RunUntil([&] { return ScoreText::ScoreUpdate == 6; }, 1.0));
    EXPECT_EQ(Prefs::GetInt("HighScore", 0), 6);

    Node* next = WaitForBalloon();
    ASSERT_NE(next, nullptr);
    Tap(CanvasOf(next));
    ASSERT_TRUE(RunUntil([&] { return ScoreText::ScoreUpdate == 7; }, 1.0));
    if (Balloons().empty()) {
        spawn()->SpawnBasket();
    }
    Balloons().front()->localPosition = {0, 4.5f, 0}; // on the spikes at the next step
    RunFrames(2);
    EXPECT_EQ(boundary()->s, 7);
    EXPECT_EQ(Prefs::GetInt("HighScore", 0), 7);
    EXPECT_EQ(Prefs::GetInt("NewAllGold", 0), 5007);
}

// Counts the times the banner starts its show, restarts included.
struct BannerWatch {
    Animator* anim;
    int shows = 0;
    float lastTime = -1;
    void Look() {
        const bool showing = anim->IsInState("Show");
        if (showing && (lastTime < 0 || anim->stateTime() < lastTime)) {
            ++shows;
        }
        lastTime = showing ? anim->stateTime() : -1;
    }
};

// Each threshold is announced once however long the score stays there, also one that is
// not a multiple of 4 (the lock was re-armed at the multiple of 4 before it).
TEST_F(BalloonGame, LevelIsAnnouncedOncePerThreshold) {
    struct Case {
        int from;  // the running score before the last point
        int level; // the level its threshold gives
    };
    for (const Case c : {Case{119, 1}, Case{1149, 9}}) {
        SCOPED_TRACE(c.from);
        Restart();
        OpenGame();
        StartPlaying();
        boundary()->SetEnabled(false); // no game over while the score stands still
        ScoreText::ScoreUpdate = c.from - 20;
        ScoreText::l = 1; // as after the level before
        for (int i = 0; i < 20; ++i) {
            ReportPop();
            RunFrames(1);
        }
        ASSERT_EQ(ScoreText::ScoreUpdate, c.from);
        EXPECT_EQ(display()->level, 0);
        BannerWatch watch{display()->levelanim};
        ReportPop();
        for (int i = 0; i < 400; ++i) {
            RunFrames(1);
            watch.Look();
        }
        EXPECT_EQ(watch.shows, 1);
        EXPECT_EQ(display()->level, c.level);
        EXPECT_EQ(Shown("Canvas/LevelBanner/Text"),
                  "Level " + std::to_string(c.level) + " cleared");
        EXPECT_EQ(Prefs::GetInt("HighLevel", 0), c.level);
        EXPECT_TRUE(display()->levelanim->IsInState("Hidden"));
    }
}

} // namespace
} // namespace gild::test
