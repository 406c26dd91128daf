// How the balloons come: the gaps between them and how fast they climb with the score.

#include "BalloonFixture.h"
#include "arcade/SpeedUp.h"
#include "engine/Time.h"

#include <cmath>

namespace gild::test {
namespace {

class BalloonSpawn : public BalloonFixture {};

TEST_F(BalloonSpawn, NothingComesBeforeTheFirstTouch) {
    OpenGame();
    RunFor(5);
    EXPECT_FALSE(spawn()->enabled());
    EXPECT_TRUE(Balloons().empty());
}

// 2.0, 1.9, 1.8, 1.7 s and then 1.7 s for good: in float the third drop lands just below
// 1.7, which stops the lowering.
TEST_F(BalloonSpawn, GapsShortenTo1Point7AndStay) {
    OpenGame();
    StartPlaying();
    boundary()->SetEnabled(false);
    const double started = Time::Now();
    std::vector<double> at;
    std::vector<float> spawnTimes;
    Node* last = nullptr;
    while (at.size() < 6 && Time::Now() - started < 15) {
        RunFrames(1);
        if (spawn()->temp != last) {
            last = spawn()->temp;
            at.push_back(Time::Now());
            spawnTimes.push_back(spawn()->SpawnTime);
        }
    }
    ASSERT_EQ(at.size(), 6u);
    const double wanted[] = {2.0, 1.9, 1.8, 1.7, 1.7, 1.7};
    double previous = started;
    for (size_t i = 0; i < at.size(); ++i) {
        SCOPED_TRACE(i);
        // the first frame past the gap; the start frame's own time is inside it
        EXPECT_NEAR(at[i] - previous, wanted[i], 1.5 * kFrame);
        previous = at[i];
    }
    EXPECT_FLOAT_EQ(spawnTimes[0], 1.9f);
    EXPECT_FLOAT_EQ(spawnTimes[1], 1.8f);
    EXPECT_LT(spawnTimes[2], 1.7f);
    EXPECT_GT(spawnTimes[2], 1.69f);
    EXPECT_EQ(spawnTimes[5], spawnTimes[2]);
}

TEST_F(BalloonSpawn, ABalloonLivesSixSeconds) {
    OpenGame();
    boundary()->SetEnabled(false);
    spawn()->SpawnBasket();
    ASSERT_EQ(Balloons().size(), 1u);
    RunFor(5.9);
    EXPECT_EQ(Balloons().size(), 1u);
    RunFor(0.2);
    EXPECT_TRUE(Balloons().empty());
}

// The climb over one second (50 physics steps, give or take one) on top of the steady
// drift, against a balloon at score 0: below 12 nothing more, from 12 on the table's step.
TEST_F(BalloonSpawn, BalloonsClimbFasterByTheScoreTable) {
    OpenGame();
    boundary()->SetEnabled(false);
    const auto climb = [&](int score) {
        ScoreText::ScoreUpdate = score;
        spawn()->SpawnBasket();
        Node* b = spawn()->temp;
        RunFrames(1);
        const float from = b->WorldPosition().y;
        RunFor(1.0);
        const float by = b->WorldPosition().y - from;
        b->Destroy();
        RunFrames(1);
        return by;
    };
    const float drift = climb(0);
    EXPECT_GT(drift, 1.0f) << "balloons always climb";
    struct Case {
        int score;
        float perStep;
    };
    for (const Case c : {Case{11, 0}, Case{12, 0.01f}, Case{60, 0.04f}, Case{100, 0.1f}}) {
        SCOPED_TRACE(c.score);
        EXPECT_NEAR(climb(c.score) - drift, 50 * c.perStep, c.perStep + 0.045f);
    }
}

TEST(BalloonSpeedTable, BandEdges) {
    struct Case {
        int score;
        float speed;
    };
    for (const Case c :
         {Case{-3, 0}, Case{0, 0}, Case{11, 0}, Case{12, 0.01f}, Case{23, 0.01f}, Case{24, 0.02f},
          Case{35, 0.02f}, Case{36, 0.03f}, Case{59, 0.03f}, Case{60, 0.04f}, Case{71, 0.04f},
          Case{72, 0.065f}, Case{87, 0.065f}, Case{88, 0.08f}, Case{99, 0.08f}, Case{100, 0.1f},
          Case{1199, 0.1f}, Case{1200, 0.12f}, Case{50000, 0.12f}}) {
        EXPECT_FLOAT_EQ(SpeedUp::ForScore(c.score), c.speed) << c.score;
    }
}

} // namespace
} // namespace gild::test
