// Clocks, the fixed physics step, scene loading and the random generator.

#include "Recorder.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>
#include <set>

namespace gild::test {
namespace {

using ::testing::ElementsAre;

// Counts its physics steps and keeps the Time::Delta() it read inside the last one, so a test can
// tell the fixed step length from the frame's own.
class Stepper : public Behaviour {
public:
    int steps = 0;
    float seenDelta = 0;
    void OnPhysicsStep() override {
        ++steps;
        seenDelta = Time::Delta();
    }
};

class TimeTest : public EngineFixture {};

TEST_F(TimeTest, PhysicsStepsFollowTheGameClockInFixedSteps) {
    Stepper* s = engine().CreateNode("s")->Add<Stepper>();
    RunFor(1.0);
    // Frames last 1/60 s here but steps 0.02 s, so one second gives 1 / 0.02 = 50 steps over 60
    // frames, and some frames run none.
    EXPECT_EQ(s->steps, 50);
    EXPECT_FLOAT_EQ(s->seenDelta, 0.02f);
    // At double scale one real second is two game seconds: 2 / 0.02 = 100 more steps, 50 + 100 =
    // 150. The step stays 0.02 s; only their number grows.
    Time::SetScale(2);
    RunFor(1.0);
    EXPECT_EQ(s->steps, 150);
    Time::SetScale(0);
    RunFor(1.0);
    EXPECT_EQ(s->steps, 150) << "no physics steps at time scale 0";
}

TEST_F(TimeTest, FrameTimeIsCappedAtAThirdOfASecond) {
    // One frame of five seconds: the cap applies before the clocks advance, so Now() moves by a
    // third of a second too.
    RunFrames(1, 5.0);
    EXPECT_NEAR(Time::RealDelta(), 1.0 / 3.0, 1e-6);
    EXPECT_NEAR(Time::Now(), 1.0 / 3.0, 1e-6);
}

TEST_F(TimeTest, ScaledAndRealClocksDiverge) {
    Time::SetScale(0.5f);
    RunFor(1.0);
    EXPECT_NEAR(Time::Now(), 0.5, 1e-6);
    EXPECT_NEAR(Time::RealNow(), 1.0, 1e-6);
    EXPECT_NEAR(Time::Delta(), 0.5 / 60.0, 1e-6);
    // A negative scale is held at 0, so game time can stop but not run backwards.
    Time::SetScale(-3);
    EXPECT_EQ(Time::Scale(), 0.0f);
}

// Both scenes build one node with a Recorder whose ticks are off, so the journal holds wake,
// enable, start, disable and destroy entries without a line for every frame.
class ScenesTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto& reg = engine().registry();
        reg.Add({0, "Launch", {}, [this](Engine& e) {
                     AddRecorder(e.CreateNode("launch"), j, false);
                 }});
        reg.Add({1, "Home", {"MainMenu"}, [this](Engine& e) {
                     AddRecorder(e.CreateNode("home"), j, false);
                 }});
    }
    // Recorders hold a bare pointer to this journal, so it must outlive every node that can still
    // report a hook.
    Journal j;
};

TEST_F(ScenesTest, RegistryResolvesIndicesNamesAndAliasesAndRefusesDuplicates) {
    auto& reg = engine().registry();
    EXPECT_EQ(reg.Resolve("1")->name, "Home");
    EXPECT_EQ(reg.Resolve("MainMenu")->index, 1);
    EXPECT_EQ(reg.Resolve("home"), nullptr) << "names are case-sensitive";
    EXPECT_EQ(reg.Resolve("9"), nullptr);
    // A clash on either key is enough to refuse a scene: index 1 is taken here, the name "Launch"
    // on the next line.
    EXPECT_FALSE(reg.Add({1, "Other", {}, {}}));
    EXPECT_FALSE(reg.Add({5, "Launch", {}, {}}));
    EXPECT_FALSE(Scenes::Load("Nowhere"));
    EXPECT_FALSE(Scenes::Load(42));
}

TEST_F(ScenesTest, LoadReplacesTheSceneAtTheEndOfTheFrameAndKeepsPersistentNodes) {
    engine().LoadNow(*engine().registry().ByIndex(0));
    Node* keeper = engine().CreateNode("keeper");
    AddRecorder(keeper, j, false);
    keeper->Persist();
    RunFrames(1);
    // Drops the wake, enable and start entries of the set-up, leaving only what the scene change
    // writes.
    j.clear();
    bool stillThere = false;
    engine().CreateNode("loader")->AddWith<Probe>([&](Probe& p) {
        p.onFrame = [&](Probe&) {
            if (Time::Frame() == 2) {
                Scenes::Load("Home");
                // Looked up straight after the request, in the same hook: the old scene's node
                // must still exist, since the swap waits for the end of the frame.
                stillThere = FindByName("launch") != nullptr;
            }
        };
    });
    RunFrames(1);
    EXPECT_TRUE(stillThere);
    // The keeper records into the same journal, so its absence here shows that a persistent node
    // is neither disabled nor destroyed. The old scene is torn down before the new one wakes.
    EXPECT_THAT(j, ElementsAre("launch:disable", "launch:destroy", "home:wake", "home:enable"));
    EXPECT_EQ(Scenes::Active().index, 1);
    EXPECT_EQ(Scenes::Active().name, "Home");
    EXPECT_NE(FindByName("keeper"), nullptr);
    EXPECT_EQ(FindByName("loader"), nullptr);
    j.clear();
    RunFrames(1);
    // The new scene wakes in the frame that loads it, but its start hooks wait for the next frame.
    EXPECT_THAT(j, ElementsAre("home:start"));
}

TEST_F(ScenesTest, BackgroundLoadReportsProgressUpToNinetyPercentThenCompletes) {
    engine().LoadNow(*engine().registry().ByIndex(0));
    AsyncLoad load = Scenes::LoadAsync(1);
    ASSERT_TRUE(load);
    std::vector<float> progress;
    // The limit of 20 frames ends the loop if the load never completes; the assertion after it
    // then fails instead of the test hanging.
    while (!load.done() && progress.size() < 20) {
        RunFrames(1);
        progress.push_back(load.progress());
        if (!load.done()) {
            EXPECT_EQ(Scenes::Active().index, 0) << "still the old scene while loading";
        }
    }
    ASSERT_TRUE(load.done());
    EXPECT_EQ(Scenes::Active().index, 1);
    EXPECT_GE(progress.size(), 3u);
    // The second to last reading is from the last frame before the swap: progress waits at 0.9 and
    // reaches 1 only with the new scene active.
    EXPECT_FLOAT_EQ(progress[progress.size() - 2], 0.9f);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    for (size_t i = 1; i < progress.size(); ++i) {
        EXPECT_GT(progress[i], progress[i - 1]);
    }
}

TEST_F(ScenesTest, ALaterRequestSupersedesABackgroundLoad) {
    engine().LoadNow(*engine().registry().ByIndex(1));
    AsyncLoad load = Scenes::LoadAsync(1);
    RunFrames(1);
    Scenes::Load(0);
    RunFrames(1);
    EXPECT_EQ(Scenes::Active().index, 0);
    // A replaced load ends as superseded and not as done, so code that waits for done() alone
    // would miss this ending.
    EXPECT_TRUE(load.superseded());
    EXPECT_FALSE(load.done());
}

TEST(RandomTest, SeededDrawsRepeatAndStayInRange) {
    Random::Seed(99);
    std::vector<int> first;
    for (int i = 0; i < 100; ++i) {
        first.push_back(Random::Range(0, 10));
    }
    // Seeding again rewinds the stream, so the next hundred draws must equal the stored ones one
    // by one.
    Random::Seed(99);
    std::set<int> seen;
    for (int i = 0; i < 100; ++i) {
        const int v = Random::Range(0, 10);
        EXPECT_EQ(v, first[static_cast<size_t>(i)]);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 10u) << "every value of a small range comes up";
    EXPECT_EQ(*seen.begin(), 0);
    // The upper bound of the integer overload is exclusive: Range(0, 10) gives 0 to 9. The float
    // overload below may return either end.
    EXPECT_EQ(*seen.rbegin(), 9);
    EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range gives its low end";
    EXPECT_EQ(Random::Range(5, 2), 5);
    for (int i = 0; i < 1000; ++i) {
        const float f = Random::Range(-1.5f, 2.5f);
        EXPECT_GE(f, -1.5f);
        EXPECT_LE(f, 2.5f);
        const float v = Random::Value();
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
    }
    // The width of this range, 2^32 - 1, does not fit in a signed 32-bit int, so the subtraction
    // has to be done in a wider or unsigned type.
    EXPECT_EQ(Random::Range(INT32_MIN, INT32_MAX) < INT32_MAX, true);
}

// The stream's generator draws word for word what the standard library's MT19937 draws,
// over several refills of its state, so every seeded run keeps its numbers.
TEST(RandomTest, TheGeneratorDrawsTheStandardSequence) {
    for (const uint32_t seed : {0u, 1u, 5489u, 99u, 0xffffffffu}) {
        std::mt19937 reference(seed);
        Mt19937 ours(seed);
        // The state is 624 words, so 1877 draws use up three full blocks and take five words from
        // a fourth.
        for (int i = 0; i < 624 * 3 + 5; ++i) {
            ASSERT_EQ(ours(), reference()) << "seed " << seed << ", draw " << i;
        }
    }
    std::mt19937 reference;
    Mt19937 unseeded;
    EXPECT_EQ(unseeded(), reference()) << "both start from 5489";
}

TEST(MathTest, EulerAnglesRoundTripThroughQuaternions) {
    const Vec3 cases[] = {{0, 0, 0}, {0, 0, 90}, {30, 45, 60}, {350, 10, 200}, {0, 270, 0}};
    for (const Vec3& e : cases) {
        const Quat q = Quat::Euler(e);
        const Quat back = Quat::Euler(q.ToEuler());
        const Vec3 p{1, 2, 3};
        // One rotation can have several sets of Euler angles, so the test compares where a point
        // lands and not the angles. The point's three different coordinates make a swapped axis
        // show up.
        const Vec3 a = q.Rotate(p);
        const Vec3 b = back.Rotate(p);
        EXPECT_NEAR(a.x, b.x, 1e-4) << e.x << "," << e.y << "," << e.z;
        EXPECT_NEAR(a.y, b.y, 1e-4);
        EXPECT_NEAR(a.z, b.z, 1e-4);
    }
    const Vec3 r = Quat::Euler(0, 0, 90).Rotate({1, 0, 0});
    EXPECT_NEAR(r.x, 0, 1e-6);
    EXPECT_NEAR(r.y, 1, 1e-6) << "positive z turns counter-clockwise";
}

TEST(LogTest, EveryMessageIsOneLine) {
    Log::Init({}, false);
    Log::StartCapture();
    Log::Info("first\nsecond\r\nthird");
    const auto lines = Log::Captured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text.find('\n'), std::string::npos);
    // Each control character is escaped by itself, so "\r\n" becomes four visible characters and
    // is not merged into one break.
    EXPECT_EQ(lines[0].text, "first\\nsecond\\r\\nthird");
}

} // namespace
} // namespace gild::test
