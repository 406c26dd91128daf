// 2D bodies: forces, constraints, and poses written back to the nodes.

#include "CaseName.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace gild::test {
namespace {

constexpr double kStep = 0.02; // one physics step per frame

// The push acts along x. A Force is spread over the step's time while an Impulse acts at once, so
// the two modes need different arithmetic for gained.
struct ForceCase {
    const char* name;
    float mass;
    ForceMode2D mode;
    float push;
    float gained; // units/s after the step
};

// Force gains push × step / mass: 150 × 0.02 / 2 = 1.5. Impulse leaves the step out: 1 / 0.5 = 2.
const ForceCase kForceCases[] = {
    {"force on mass 1", 1, ForceMode2D::Force, 150, 3},
    {"force on mass 2", 2, ForceMode2D::Force, 150, 1.5f},
    {"impulse on mass 1", 1, ForceMode2D::Impulse, 3, 3},
    {"impulse on mass 0_5", 0.5f, ForceMode2D::Impulse, 1, 2},
};

// Pushes from inside the physics step, so the force counts for exactly the chosen number of steps.
// The node must also carry a Rigidbody2D, as the lookup's result is used directly.
class Push : public Behaviour {
public:
    Vec2 push;
    ForceMode2D mode = ForceMode2D::Force;
    int steps = 1;
    void OnPhysicsStep() override {
        // The test reads the count before lowering it, so steps = 1 pushes once; later calls see 0
        // and then negative values.
        if (steps-- > 0) {
            node().Get<Rigidbody2D>()->AddForce(push, mode);
        }
    }
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ForceCase; without it a failure would show the parameter's raw bytes.
void PrintTo(const ForceCase& c, std::ostream* os) {
    *os << c.name;
}

class Forces : public EngineFixture, public ::testing::WithParamInterface<ForceCase> {};

// Pushed during the first step only: the velocity changes once and then stays.
TEST_P(Forces, OneStepOfPushChangesVelocityByPushOverMass) {
    const ForceCase& c = GetParam();
    Rigidbody2D* rb = nullptr;
    LoadScene([&](Engine& e) {
        Node* n = e.CreateNode("Body");
        n->Add<BoxCollider2D>();
        Rigidbody2DDef def;
        def.mass = c.mass;
        def.gravityScale = 0;
        rb = n->Add<Rigidbody2D>(def);
        Push* p = n->Add<Push>();
        p->push = {c.push, 0};
        p->mode = c.mode;
    });
    RunFrames(1, kStep);
    EXPECT_NEAR(rb->velocity().x, c.gained, 1e-4f);
    RunFrames(4, kStep);
    // Still the same speed after four steps without a push, which also shows that no noticeable
    // damping acts.
    EXPECT_NEAR(rb->velocity().x, c.gained, 1e-4f);
    EXPECT_NEAR(rb->node().localPosition.x, rb->position().x, 1e-6f);
    // Rules out the case where node and body agree only because neither has moved.
    EXPECT_GT(rb->node().localPosition.x, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Modes, Forces, ::testing::ValuesIn(kForceCases), CaseName{});

struct FreezeCase {
    const char* name;
    Constraints2D constraints;
    Vec2 velocity;
    float spin; // degrees/s
    Vec2 moved; // expected displacement after 1 s under gravity -9.81 (NaN: not checked)
    bool turns;
};

// NaN equals nothing, itself included, so the test has to ask std::isnan instead of comparing with
// kAny.
constexpr float kAny = std::numeric_limits<float>::quiet_NaN();

// A frozen axis must also discard its starting velocity: with x held, a body given 2 units/s still
// ends at 0, while with only y held it slides 2 units in the second.
const FreezeCase kFreezeCases[] = {
    {"position held under gravity", Constraints2D::FreezePosition, {2, 0}, 0, {0, 0}, false},
    {"all held", Constraints2D::FreezeAll, {2, 3}, 90, {0, 0}, false},
    {"y held, slides along x", Constraints2D::FreezePositionY, {2, 0}, 0, {2, 0}, false},
    {"x held, falls", Constraints2D::FreezePositionX, {2, 0}, 0, {0, kAny}, false},
    {"rotation held", Constraints2D::FreezeRotation, {0, 0}, 90, {0, kAny}, false},
    {"free body turns and falls", Constraints2D::None, {0, 0}, 90, {0, kAny}, true},
};

void PrintTo(const FreezeCase& c, std::ostream* os) {
    *os << c.name;
}

class Freezing : public EngineFixture, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(Freezing, FrozenAxesHoldTheirPlace) {
    const FreezeCase& c = GetParam();
    Node* n = nullptr;
    LoadScene([&](Engine& e) {
        n = e.CreateNode("Body");
        n->localPosition = {1, 5};
        n->Add<BoxCollider2D>();
        Rigidbody2DDef def;
        def.constraints = c.constraints;
        def.velocity = c.velocity;
        def.angularVelocity = c.spin;
        // Without damping the free body keeps its 90 degrees/s and ends about a quarter turn
        // round, far from the limits checked below.
        def.angularDamping = 0;
        n->Add<Rigidbody2D>(def);
    });
    RunFor(1.0, kStep);
    const Vec3 p = n->WorldPosition();
    if (!std::isnan(c.moved.x)) {
        EXPECT_NEAR(p.x - 1, c.moved.x, 2e-3f);
    }
    if (!std::isnan(c.moved.y)) {
        EXPECT_NEAR(p.y - 5, c.moved.y, 2e-3f);
    } else {
        EXPECT_LT(p.y, 1.0f); // fell about 4.9 units
    }
    const float angle = n->localAngle();
    // The angle wraps at 360, so a held body with a tiny error may read 0.01 or 359.99. Both ends
    // count as not turned.
    EXPECT_EQ(c.turns, angle > 1 && angle < 359) << angle;
}

INSTANTIATE_TEST_SUITE_P(Constraints, Freezing, ::testing::ValuesIn(kFreezeCases), CaseName{});

class Bodies2D : public EngineFixture {};

// Over 2 s the set velocities give 2 units and 90 degrees. Gravity of -9.81 would pull the
// platform down by about 19.6 units, so the y check would reveal it.
TEST_F(Bodies2D, KinematicVelocityMovesTheNodeAndGravityDoesNot) {
    Node* n = nullptr;
    LoadScene([&](Engine& e) {
        n = e.CreateNode("Platform");
        n->Add<BoxCollider2D>();
        Rigidbody2DDef def;
        def.type = BodyType2D::Kinematic;
        def.velocity = {0, 1};
        def.angularVelocity = 45;
        n->Add<Rigidbody2D>(def);
    });
    RunFor(2.0, kStep);
    EXPECT_NEAR(n->localPosition.y, 2.0f, 1e-4f);
    EXPECT_NEAR(n->localAngle(), 90.0f, 1e-2f);
}

TEST_F(Bodies2D, WorldGravityIsSettable) {
    Node* n = nullptr;
    LoadScene([&](Engine& e) {
        n = e.CreateNode("Balloon");
        n->Add<BoxCollider2D>();
        n->Add<Rigidbody2D>();
        Physics2D::Get().SetGravity({0, 2});
    });
    RunFor(1.0, kStep);
    EXPECT_EQ(Physics2D::Get().gravity(), (Vec2{0, 2}));
    // The exact result is ½ × 2 × 1² = 1, but fixed steps miss it slightly: 50 steps that update
    // velocity before position add up to 1.02, which the tolerance allows.
    EXPECT_NEAR(n->localPosition.y, 1.0f, 0.03f); // ½ g t²
}

// A body moved by its node is placed there; its velocity carries on from the new place.
TEST_F(Bodies2D, MovingTheNodeTeleportsADynamicBody) {
    Rigidbody2D* rb = nullptr;
    LoadScene([&](Engine& e) {
        Node* n = e.CreateNode("Runner");
        n->Add<BoxCollider2D>();
        Rigidbody2DDef def;
        def.gravityScale = 0;
        def.velocity = {1, 0};
        rb = n->Add<Rigidbody2D>(def);
    });
    RunFrames(10, kStep);
    rb->node().localPosition = {-5, 2};
    RunFrames(10, kStep);
    // Ten steps at 1 unit/s add 0.2 to the new x of -5. Had the body's old pose won over the
    // node's, x would be near 0.4.
    EXPECT_NEAR(rb->node().localPosition.x, -4.8f, 1e-4f);
    EXPECT_NEAR(rb->node().localPosition.y, 2.0f, 1e-5f);
}

TEST_F(Bodies2D, MisuseIsReportedAndChangesNothing) {
    Rigidbody2D* rb = nullptr;
    LoadScene([&](Engine& e) {
        Node* n = e.CreateNode("Wall");
        n->Add<BoxCollider2D>();
        rb = n->Add<Rigidbody2D>(Rigidbody2DDef{BodyType2D::Static});
        BoxCollider2DDef flat;
        // A box without width has no area, so it is refused with the first of the four errors
        // counted below.
        flat.size = {0, 1};
        e.CreateNode("Flat")->Add<BoxCollider2D>(flat);
    });
    rb->AddForce({1, 0});
    rb->SetVelocity({1, 0});
    rb->SetMass(-1);
    RunFrames(2, kStep);
    EXPECT_EQ(rb->velocity(), (Vec2{0, 0}));
    EXPECT_EQ(rb->mass(), 1.0f);
    // One error each for the flat box, the force, the velocity and the negative mass. The count is
    // exact, so the two frames run before it must not report anything again.
    EXPECT_EQ(Log::CountCaptured(LogLevel::Error, "assertion failed"), 4);
    // The refused collider still exists as a component on its node; it just has no part in the
    // physics world.
    EXPECT_FALSE(FindByName("Flat")->Get<BoxCollider2D>()->inWorld());
}

} // namespace
} // namespace gild::test
