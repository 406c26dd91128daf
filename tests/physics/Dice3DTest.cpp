// 3D bodies on Bullet: a die read by its face colliders through a detector volume,
// compound bodies whose boxes keep their own tags, freezing, gravity and forces.

#include "CaseName.h"
#include "engine/Time.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Contact3D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/Rigidbody.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>
#include <map>
#include <set>

namespace gild::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr double kStep = 0.02; // one physics step per frame

// Records the tags its volume reports, per step; a face reader keeps face tags only ("D1"
// to "D6"), as the dice game's detector does: the die's own body overlaps it too.
class Volume : public Behaviour {
public:
    bool facesOnly = false;
    std::map<uint64_t, std::multiset<std::string>> seen;
    void OnTriggerStay3D(const Contact3D& c) override {
        if (!facesOnly || (c.tag().size() == 2 && c.tag()[0] == 'D')) {
            seen[Time::Frame()].insert(c.tag());
        }
    }
    std::multiset<std::string> Last() const {
        return seen.empty() ? std::multiset<std::string>{} : seen.rbegin()->second;
    }
};

Node* AddBox(Node* n, Vec3 size, bool trigger) {
    BoxColliderDef def;
    def.size = size;
    def.isTrigger = trigger;
    n->Add<BoxCollider>(def);
    return n;
}

// The die's faces: the marker tagged "Dn" sits on the face that shows n, just inside it.
struct Face {
    const char* tag;
    Vec3 normal;
};
const Face kFaces[] = {{"D1", {0, 1, 0}},  {"D6", {0, -1, 0}}, {"D2", {1, 0, 0}},
                       {"D5", {-1, 0, 0}}, {"D3", {0, 0, 1}},  {"D4", {0, 0, -1}}};

Node* BuildDie(Engine& e, Vec3 at, const RigidbodyDef& body) {
    Node* die = e.CreateNode("Die");
    die->localPosition = at;
    AddBox(die, {1, 1, 1}, false);
    die->Add<Rigidbody>(body);
    for (const Face& f : kFaces) {
        Node* face = die->CreateChild(std::string("Face") + f.tag);
        face->SetTag(f.tag);
        face->localPosition = f.normal * 0.45f;
        const Vec3 flat{f.normal.x != 0 ? 0.1f : 0.5f, f.normal.y != 0 ? 0.1f : 0.5f,
                        f.normal.z != 0 ? 0.1f : 0.5f};
        AddBox(face, flat, true);
    }
    return die;
}

// The table's top is at y = 0; the detector is a slab above it at the height of a resting
// die's top face (y 0.8 to 1.4), so only the face that shows lies in it.
Volume* BuildTable(Engine& e) {
    Node* table = e.CreateNode("Table");
    table->localPosition = {0, -0.5f, 0};
    AddBox(table, {12, 1, 12}, false);
    Node* detector = e.CreateNode("Detector");
    detector->localPosition = {0, 1.1f, 0};
    AddBox(detector, {12, 0.6f, 12}, true);
    Volume* reader = detector->Add<Volume>();
    reader->facesOnly = true;
    return reader;
}

const char* FaceUp(const Node& die) {
    const char* best = nullptr;
    float height = -2;
    for (const Face& f : kFaces) {
        const float h = die.WorldRotation().Rotate(f.normal).y;
        if (h > height) {
            height = h;
            best = f.tag;
        }
    }
    return best;
}

struct ThrowCase {
    const char* name;
    Vec3 tilt;     // degrees
    Vec3 spin;     // degrees/s
    Vec3 velocity; // units/s
};

const ThrowCase kThrows[] = {
    {"flat drop", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
    {"tilted onto an edge", {40, 0, 25}, {0, 0, 0}, {0, 0, 0}},
    {"rolled forward", {10, 30, 0}, {400, 0, 0}, {0, 0, 3}},
    {"spun sideways", {0, 45, 60}, {0, 300, 500}, {2, 0, 0}},
    {"tumbled", {70, 10, 130}, {-500, 200, 300}, {-1, 0, -2}},
};

void PrintTo(const ThrowCase& c, std::ostream* os) {
    *os << c.name;
}

class DieOnTable : public EngineFixture, public ::testing::WithParamInterface<ThrowCase> {};

// Thrown with the game's gravity (50 units/s²), the die settles within four seconds and
// the detector then reads one face on every step: the one facing up.
TEST_P(DieOnTable, ComesToRestWithExactlyTheUpFaceInTheDetector) {
    const ThrowCase& c = GetParam();
    Node* die = nullptr;
    Volume* detector = nullptr;
    LoadScene([&](Engine& e) {
        Physics3D::Get().SetGravity({0, -50, 0});
        detector = BuildTable(e);
        RigidbodyDef body;
        body.velocity = c.velocity;
        body.angularVelocity = c.spin;
        die = BuildDie(e, {0, 3, 0}, body);
        die->localRotation = Quat::Euler(c.tilt);
    });
    RunFor(4.0, kStep);
    const Rigidbody& rb = *die->Get<Rigidbody>();
    EXPECT_LT(rb.velocity().Length(), 0.05f);
    EXPECT_LT(rb.angularVelocity().Length(), 3.0f);
    const uint64_t last = Time::Frame();
    for (uint64_t f = last - 9; f <= last; ++f) {
        EXPECT_THAT(detector->seen[f], ElementsAre(FaceUp(*die))) << "step " << f;
    }
}

INSTANTIATE_TEST_SUITE_P(Throws, DieOnTable, ::testing::ValuesIn(kThrows), CaseName{});

class Bodies3D : public EngineFixture {};

// Two boxes of one body, tagged apart: the volume names the one it holds, and when the
// body moves, the other.
TEST_F(Bodies3D, CompoundBoxesReportTheirOwnTags) {
    Node* block = nullptr;
    Volume* volume = nullptr;
    Volume* onBody = nullptr;
    LoadScene([&](Engine& e) {
        block = e.CreateNode("Block");
        RigidbodyDef floating;
        floating.useGravity = false;
        block->Add<Rigidbody>(floating);
        onBody = block->Add<Volume>();
        Node* a = AddBox(block->CreateChild("Left"), {1, 1, 1}, false);
        a->SetTag("A");
        a->localPosition = {-1, 0, 0};
        Node* b = AddBox(block->CreateChild("Right"), {1, 1, 1}, false);
        b->SetTag("B");
        b->localPosition = {1, 0, 0};
        Node* v = AddBox(e.CreateNode("Volume"), {0.5f, 0.5f, 0.5f}, true);
        v->SetTag("volume");
        v->localPosition = {1, 0, 0};
        volume = v->Add<Volume>();
    });
    RunFrames(2, kStep);
    EXPECT_THAT(volume->seen[1], ElementsAre("B"));
    EXPECT_THAT(volume->seen[2], ElementsAre("B"));
    EXPECT_THAT(onBody->seen[2], ElementsAre("volume"));
    block->localPosition = {2, 0, 0};
    RunFrames(1, kStep);
    EXPECT_THAT(volume->seen[3], ElementsAre("A"));
}

// A box taken out from under its body stays where its node is, as a static box.
TEST_F(Bodies3D, BoxMovedOutOfItsBodyStaysBehind) {
    Node* block = nullptr;
    Node* right = nullptr;
    Volume* volume = nullptr;
    LoadScene([&](Engine& e) {
        block = e.CreateNode("Block");
        RigidbodyDef floating;
        floating.useGravity = false;
        block->Add<Rigidbody>(floating);
        right = AddBox(block->CreateChild("Right"), {1, 1, 1}, false);
        right->SetTag("B");
        right->localPosition = {1, 0, 0};
        volume = AddBox(e.CreateNode("Volume"), {0.5f, 0.5f, 0.5f}, true)->Add<Volume>();
        volume->node().localPosition = {1, 0, 0};
    });
    RunFrames(1, kStep);
    right->SetParent(nullptr);
    right->localPosition = {1, 0, 0};
    block->localPosition = {5, 0, 0};
    RunFrames(2, kStep);
    EXPECT_THAT(volume->seen[3], ElementsAre("B"));
    EXPECT_EQ(right->Get<BoxCollider>()->attachedRigidbody(), nullptr);
}

TEST_F(Bodies3D, SwitchedOffVolumeOrHiddenBodyReportsNothing) {
    Node* die = nullptr;
    Volume* detector = nullptr;
    LoadScene([&](Engine& e) {
        detector = BuildTable(e);
        die = BuildDie(e, {0, 0.5f, 0}, {});
    });
    RunFrames(1, kStep);
    ASSERT_THAT(detector->seen[1], ElementsAre("D1"));
    detector->node().Get<BoxCollider>()->SetEnabled(false);
    RunFrames(2, kStep);
    detector->node().Get<BoxCollider>()->SetEnabled(true);
    die->SetActive(false);
    RunFrames(2, kStep);
    EXPECT_EQ(detector->seen.size(), 1u);
    die->SetActive(true);
    RunFrames(1, kStep);
    EXPECT_THAT(detector->seen[6], ElementsAre("D1"));
}

struct Freeze3DCase {
    const char* name;
    Constraints constraints;
    Vec3 velocity;
    Vec3 moved; // after 1 s; y = NaN: it fell
    bool turns;
};

constexpr float kFell = std::numeric_limits<float>::quiet_NaN();

const Freeze3DCase kFreeze3DCases[] = {
    {"all held under gravity", Constraints::FreezeAll, {1, 2, 3}, {0, 0, 0}, false},
    {"position held, still turns", Constraints::FreezePosition, {1, 0, 0}, {0, 0, 0}, true},
    {"height held, slides", Constraints::FreezePositionY, {1, 0, 0}, {1, 0, 0}, true},
    {"rotation held, falls", Constraints::FreezeRotation, {0, 0, 0}, {0, kFell, 0}, false},
    {"free, falls and turns", Constraints::None, {0, 0, 0}, {0, kFell, 0}, true},
};

void PrintTo(const Freeze3DCase& c, std::ostream* os) {
    *os << c.name;
}

class Freezing3D : public EngineFixture, public ::testing::WithParamInterface<Freeze3DCase> {};

TEST_P(Freezing3D, FrozenAxesHoldUnderGravity) {
    const Freeze3DCase& c = GetParam();
    Node* n = nullptr;
    LoadScene([&](Engine& e) {
        n = AddBox(e.CreateNode("Body"), {1, 1, 1}, false);
        n->localPosition = {0, 10, 0};
        RigidbodyDef def;
        def.constraints = c.constraints;
        def.velocity = c.velocity;
        def.angularVelocity = {0, 90, 0};
        def.angularDamping = 0;
        n->Add<Rigidbody>(def);
    });
    RunFor(1.0, kStep);
    const Vec3 moved = n->WorldPosition() - Vec3{0, 10, 0};
    EXPECT_NEAR(moved.x, c.moved.x, 1e-3f);
    EXPECT_NEAR(moved.z, c.moved.z, 1e-3f);
    if (std::isnan(c.moved.y)) {
        EXPECT_LT(moved.y, -4.0f);
    } else {
        EXPECT_NEAR(moved.y, c.moved.y, 1e-3f);
    }
    const float turned = n->WorldRotation().ToEuler().y;
    EXPECT_EQ(c.turns, turned > 1 && turned < 359) << turned;
}

INSTANTIATE_TEST_SUITE_P(Constraints, Freezing3D, ::testing::ValuesIn(kFreeze3DCases), CaseName{});

// Gravity on and off, the world setting, and a force over one step (mass 1, 150 → 3).
TEST_F(Bodies3D, GravitySettingsAndForceOverOneStep) {
    Rigidbody* falling = nullptr;
    Rigidbody* floating = nullptr;
    LoadScene([&](Engine& e) {
        Physics3D::Get().SetGravity({0, -50, 0});
        falling = AddBox(e.CreateNode("Falling"), {1, 1, 1}, false)->Add<Rigidbody>();
        RigidbodyDef off;
        off.useGravity = false;
        Node* f = AddBox(e.CreateNode("Floating"), {1, 1, 1}, false);
        f->localPosition = {5, 0, 0};
        floating = f->Add<Rigidbody>(off);
    });
    RunFrames(1, kStep); // wakes and starts everything
    floating->AddForce({150, 0, 0});
    RunFrames(10, kStep);
    EXPECT_NEAR(falling->velocity().y, -50 * 0.22f, 1e-3f);
    EXPECT_NEAR(floating->velocity().x, 3.0f, 1e-4f);
    EXPECT_NEAR(floating->velocity().y, 0.0f, 1e-6f);
    falling->SetUseGravity(false);
    floating->SetUseGravity(true);
    RunFrames(5, kStep);
    EXPECT_NEAR(falling->velocity().y, -50 * 0.22f, 1e-3f);
    EXPECT_NEAR(floating->velocity().y, -50 * 0.1f, 1e-3f);
}

// A kinematic body is placed where its node is: a volume there reports it.
TEST_F(Bodies3D, KinematicBodyFollowsItsNode) {
    Node* cup = nullptr;
    Volume* volume = nullptr;
    LoadScene([&](Engine& e) {
        cup = AddBox(e.CreateNode("Cup"), {1, 1, 1}, false);
        cup->SetTag("cup");
        RigidbodyDef k;
        k.isKinematic = true;
        cup->Add<Rigidbody>(k);
        Node* v = AddBox(e.CreateNode("Volume"), {1, 1, 1}, true);
        v->localPosition = {0, 5, 0};
        volume = v->Add<Volume>();
    });
    RunFrames(2, kStep);
    EXPECT_THAT(volume->seen, IsEmpty());
    cup->localPosition = {0, 4.5f, 0};
    RunFrames(1, kStep);
    EXPECT_THAT(volume->Last(), ElementsAre("cup"));
    EXPECT_EQ(cup->localPosition, (Vec3{0, 4.5f, 0}));
}

} // namespace
} // namespace gild::test
