// The two ways the table games read a result through 2D triggers: a needle over a wheel of
// named segments that the wheel's own behaviour turns, and a symbol detector over a strip
// that is moved down by its transform and wraps.

#include "engine/Time.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Contact2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "support/EngineFixture.h"

#include <cmath>
#include <gmock/gmock.h>
#include <map>

namespace gild::test {
namespace {

constexpr double kStep = 0.02; // one physics step per frame

// --- needle over a wheel -------------------------------------------------------------------

const char* const kSegments[] = {"10", "20", "0", "3", "8", "9", "7", "5"}; // 45° each
constexpr float kWheelRadius = 2;
constexpr float kNeedleAt = 90; // degrees: the needle stands above the wheel's centre

// Turns its node by `speed` degrees per step, slowing by `slowing` until it stops.
class Turner : public Behaviour {
public:
    float speed = 0;
    float slowing = 0;
    bool stopped = false;
    void OnPhysicsStep() override {
        if (speed > 0) {
            node().localRotation = Quat::AngleAxis(speed, {0, 0, 1}) * node().localRotation;
            speed -= slowing;
        } else {
            stopped = true;
        }
    }
};

// Records the segments its trigger reports, per step.
class Needle : public Behaviour {
public:
    std::map<uint64_t, std::vector<std::string>> seen;
    void OnTriggerStay(const Contact2D& c) override { seen[Time::Frame()].push_back(c.name()); }
};

Node* BuildWheel(Engine& e) {
    Node* wheel = e.CreateNode("Wheel");
    wheel->Add<Rigidbody2D>(Rigidbody2DDef{BodyType2D::Kinematic});
    for (int i = 0; i < 8; ++i) {
        Node* seg = wheel->CreateChild(kSegments[i]);
        PolygonCollider2DDef def;
        def.points.push_back({0, 0});
        for (int k = 0; k <= 3; ++k) {
            const float a =
                (45.0f * static_cast<float>(i) + 15.0f * static_cast<float>(k)) * kDegToRad;
            def.points.push_back({kWheelRadius * std::cos(a), kWheelRadius * std::sin(a)});
        }
        seg->Add<PolygonCollider2D>(def);
    }
    return wheel;
}

struct SpinCase {
    float speed;   // degrees per step at the start
    float slowing; // degrees per step lost each step
};

void PrintTo(const SpinCase& c, std::ostream* os) {
    *os << c.speed << " slowing " << c.slowing;
}

const SpinCase kSpinCases[] = {{20, 0.5f}, {20, 0.31f}, {12, 0.05f}, {7.5f, 0.4f}, {3, 0.2f}};

class NeedleOverWheel : public EngineFixture, public ::testing::WithParamInterface<SpinCase> {};

// The needle is off while the wheel turns (as the colour wheel keeps it), and on once the
// wheel rests: from then on every step reports the one segment under it.
TEST_P(NeedleOverWheel, ReportsTheSegmentUnderItOnEveryStepWhileResting) {
    Node* wheel = nullptr;
    Turner* turner = nullptr;
    Needle* needle = nullptr;
    BoxCollider2D* cd = nullptr;
    LoadScene([&](Engine& e) {
        wheel = BuildWheel(e);
        turner = wheel->Add<Turner>();
        turner->speed = GetParam().speed;
        turner->slowing = GetParam().slowing;
        Node* n = e.CreateNode("Needle");
        n->localPosition = {0, kWheelRadius - 0.2f};
        BoxCollider2DDef tip;
        tip.size = {0.05f, 0.2f};
        tip.isTrigger = true;
        cd = n->Add<BoxCollider2D>(tip);
        cd->SetEnabled(false);
        needle = n->Add<Needle>();
    });
    ASSERT_TRUE(RunUntil([&] { return turner->stopped; }, 60.0, kStep));
    EXPECT_THAT(needle->seen, ::testing::IsEmpty());

    // The segment under the needle, from the wheel's angle alone.
    const float underNeedle = std::fmod(kNeedleAt - wheel->localAngle() + 720.0f, 360.0f);
    const float intoSegment = std::fmod(underNeedle, 45.0f);
    ASSERT_TRUE(intoSegment > 2 && intoSegment < 43) << "the case rests on a border";
    const std::string expected = kSegments[static_cast<int>(underNeedle / 45.0f)];

    cd->SetEnabled(true);
    const uint64_t first = Time::Frame() + 1;
    RunFrames(10, kStep);
    for (uint64_t f = first; f < first + 10; ++f) {
        EXPECT_THAT(needle->seen[f], ::testing::ElementsAre(expected)) << "step " << f;
    }
}

INSTANTIATE_TEST_SUITE_P(Spins, NeedleOverWheel, ::testing::ValuesIn(kSpinCases));

// --- detector over a moving strip ----------------------------------------------------------

const char* const kSymbols[] = {"1", "wild", "bonus", "3", "7", "2"};
constexpr int kCount = 6;

// Moves the strip down a quarter symbol per step for `steps` steps, wrapping after one full
// turn of symbols (the strip holds them twice, so the wrap is seamless).
class StripMover : public Behaviour {
public:
    int steps = 0;
    void OnPhysicsStep() override {
        if (steps <= 0) {
            return;
        }
        --steps;
        float y = node().localPosition.y - 0.25f;
        if (y <= -static_cast<float>(kCount)) {
            y += static_cast<float>(kCount);
        }
        node().localPosition.y = y;
    }
};

// Keeps the tag of the last symbol reported, as the slot's detectors do.
class Detector : public Behaviour {
public:
    std::string BlockName;
    void OnTriggerEnter(const Contact2D& c) override { BlockName = c.tag(); }
    void OnTriggerStay(const Contact2D& c) override { BlockName = c.tag(); }
};

class DetectorOverStrip : public EngineFixture, public ::testing::WithParamInterface<int> {};

TEST_P(DetectorOverStrip, KeepsTheTagOfTheSymbolTheStripStoppedOn) {
    const int steps = GetParam();
    Node* strip = nullptr;
    Detector* detector = nullptr;
    LoadScene([&](Engine& e) {
        strip = e.CreateNode("Strip");
        for (int i = 0; i < 2 * kCount; ++i) {
            Node* s = strip->CreateChild("Symbol");
            s->SetTag(kSymbols[i % kCount]);
            s->localPosition = {0, static_cast<float>(i)};
            BoxCollider2DDef box;
            box.size = {0.9f, 0.9f};
            s->Add<BoxCollider2D>(box);
        }
        strip->Add<StripMover>()->steps = steps;
        Node* d = e.CreateNode("Detector");
        BoxCollider2DDef area;
        area.size = {0.3f, 0.3f};
        area.isTrigger = true;
        d->Add<BoxCollider2D>(area);
        detector = d->Add<Detector>();
    });
    RunFrames(steps + 5, kStep);
    // Four steps per symbol: after `steps` the symbol at the detector is steps / 4 on.
    EXPECT_EQ(detector->BlockName, kSymbols[(steps / 4) % kCount]);
}

INSTANTIATE_TEST_SUITE_P(Stops, DetectorOverStrip, ::testing::Values(0, 4, 12, 20, 24, 40, 88));

} // namespace
} // namespace gild::test
