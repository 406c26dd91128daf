// ParticleBurst: when it plays, how its particles move and die, and that a seed decides
// the whole burst.

#include "engine/ui/ParticleBurst.h"

#include "UiDrawFixture.h"
#include "engine/Random.h"
#include "engine/Time.h"

#include <cmath>
#include <gmock/gmock.h>

namespace gild::test {
namespace {

// Builds bursts whose count, lifetimes and colours are known, so the tests can reason about when
// particles die.
class ParticleBurstTest : public EngineFixture {
protected:
    ParticleBurst* MakeBurst(const char* name = "Coins") {
        // The fields are set before the component is enabled. Enabling bursts at once, so values
        // assigned after `AddWith` returns would miss the first burst.
        return engine().CreateNode(name)->AddWith<ParticleBurst>([](ParticleBurst& b) {
            b.count = 12;
            b.lifetime = {0.5f, 1.0f};
            b.colors = {Color::Red, Color::Yellow, Color::Blue};
        });
    }

    static std::vector<Vec2> Positions(const ParticleBurst& b) {
        std::vector<Vec2> out;
        for (const auto& p : b.particles()) {
            out.push_back(p.position);
        }
        return out;
    }
};

// Lifetimes lie between 0.5 s and 1 s: at 0.45 s all twelve must be alive, and at 1.05 s none may
// be left.
TEST_F(ParticleBurstTest, PlaysWhenEnabledAndEveryParticleDiesAfterItsLifetime) {
    ParticleBurst* b = MakeBurst();
    EXPECT_TRUE(b->isPlaying()) << "bursts as soon as it is enabled";
    EXPECT_EQ(b->particles().size(), 12u);
    RunFor(0.45);
    EXPECT_EQ(b->particles().size(), 12u) << "none lives less than 0.5 s";
    RunFor(0.6);
    EXPECT_FALSE(b->isPlaying());
    RunFor(2);
    EXPECT_FALSE(b->isPlaying()) << "a burst that does not loop stays over";

    b->node().SetActive(false);
    b->node().SetActive(true);
    EXPECT_EQ(b->particles().size(), 12u) << "showing it again bursts again";
    b->node().SetActive(false);
    EXPECT_FALSE(b->isPlaying()) << "hiding it clears the particles";
}

// `spread` is the full width of the cone, centred on `direction`: 90 with a spread of 60 gives
// headings from 60 to 120 degrees.
TEST_F(ParticleBurstTest, ParticlesStartWithinTheConeAndRangesAndFallWithGravity) {
    ParticleBurst* b = MakeBurst();
    b->direction = 90;
    b->spread = 60;
    b->speed = {100, 200};
    b->gravity = 500;
    b->origin = {10, -20};
    // The burst from enabling used the earlier settings; playing again applies the new ones.
    b->Play();
    for (const auto& p : b->particles()) {
        const float heading = std::atan2(p.velocity.y, p.velocity.x) / kDegToRad;
        EXPECT_GE(heading, 60 - 1e-3);
        EXPECT_LE(heading, 120 + 1e-3);
        EXPECT_GE(p.velocity.Length(), 100 - 1e-3);
        EXPECT_LE(p.velocity.Length(), 200 + 1e-3);
        EXPECT_EQ(p.position, (Vec2{10, -20}));
        EXPECT_THAT(p.color, testing::AnyOf(Color::Red, Color::Yellow, Color::Blue));
    }
    // A copy, since the frame below changes the particles. None dies within 0.1 s, so the indices
    // still match afterwards.
    const auto before = b->particles();
    RunFrames(1, 0.1);
    for (size_t i = 0; i < before.size(); ++i) {
        // Gravity takes 500 × 0.1 = 50 off the vertical speed.
        EXPECT_NEAR(b->particles()[i].velocity.y, before[i].velocity.y - 50, 1e-3);
        EXPECT_NEAR(b->particles()[i].velocity.x, before[i].velocity.x, 1e-5);
    }
}

TEST_F(ParticleBurstTest, TheSameSeedGivesTheSamePositions) {
    auto run = [this](uint32_t seed) {
        // Seeds immediately before the burst is made, because being enabled already draws its
        // random numbers.
        Random::Seed(seed);
        ParticleBurst* b = MakeBurst();
        // Twenty frames are a third of a second, below the shortest lifetime, so all twelve
        // positions can be compared.
        RunFrames(20);
        auto out = Positions(*b);
        b->node().Destroy();
        RunFrames(1);
        return out;
    };
    const auto first = run(77);
    EXPECT_EQ(first.size(), 12u);
    EXPECT_EQ(run(77), first);
    EXPECT_NE(run(78), first);
}

TEST_F(ParticleBurstTest, ALoopBurstsAgainAndStopEndsIt) {
    ParticleBurst* b = MakeBurst();
    b->loop = true;
    b->Play();
    // Three times the longest lifetime, so a single burst would be over by now.
    RunFor(3);
    EXPECT_TRUE(b->isPlaying());
    b->Stop();
    // Leaves time for particles already in the air to run out, so `Stop` is not required to clear
    // them at once.
    RunFor(1);
    EXPECT_FALSE(b->isPlaying());
}

// Both bursts live under the same time scale of 0; the one on unscaled time has to move on while
// the other keeps its exact positions.
TEST_F(ParticleBurstTest, TimeScaleFreezesItUnlessItUsesRealTime) {
    ParticleBurst* scaled = MakeBurst("Scaled");
    ParticleBurst* real = MakeBurst("Real");
    real->useUnscaledTime = true;
    Time::SetScale(0);
    const auto still = Positions(*scaled);
    const auto moving = Positions(*real);
    RunFrames(10);
    EXPECT_EQ(Positions(*scaled), still);
    EXPECT_NE(Positions(*real), moving);
}

class ParticleBurstDrawTest : public UiDrawFixture {};

TEST_F(ParticleBurstDrawTest, ParticlesAreDrawnWhereTheyAreInTheElementsSpace) {
    Node* n = canvas->CreateChild("Confetti");
    n->localPosition = {-200, 100}; // pivot at canvas (440, 260)
    auto* b = n->AddWith<ParticleBurst>([](ParticleBurst& pb) {
        pb.count = 1;
        // Without speed, gravity or spin the particle stays at its origin, and without fading its
        // colour stays exact enough to compare.
        pb.speed = {0, 0};
        pb.gravity = 0;
        pb.spin = {0, 0};
        pb.origin = {50, 50};
        pb.size = 10;
        pb.fadeOut = false;
        pb.colors = {Color::Rgb(0xff0000)};
    });
    RunFrames(1);
    ASSERT_TRUE(b->isPlaying());
    // The element's y points up while the canvas counts down: (440 + 50, 260 − 50) = (490, 210).
    // The next check would catch a flipped y, and the last one an ignored origin.
    EXPECT_EQ(PixelAt(490, 210), Color::Rgb(0xff0000));
    EXPECT_EQ(PixelAt(490, 310), Color::Black);
    EXPECT_EQ(PixelAt(440, 260), Color::Black);
}

} // namespace
} // namespace gild::test
