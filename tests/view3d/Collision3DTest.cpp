// Collision hooks of solid 3D boxes, read from Bullet's contacts: a die dropped on a table
// reports the table once when it lands and once when lifted away; compound boxes report
// their own tags; switched-off colliders end their contacts silently.

#include "engine/Time.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Contact3D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/Rigidbody.h"
#include "physics/CaseName.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace gild::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr double kStep = 0.02; // one physics step per frame

// Writes "hook:other tag" for every collision hook its node gets.
class Hits : public Behaviour {
public:
    std::vector<std::string> seen;
    std::vector<uint64_t> frames;
    Vec3 enterVelocity{};
    void OnCollisionEnter3D(const Collision3D& c) override {
        Note("enter", c);
        enterVelocity = c.relativeVelocity;
    }
    void OnCollisionExit3D(const Collision3D& c) override { Note("exit", c); }

private:
    void Note(const char* hook, const Collision3D& c) {
        EXPECT_EQ(c.own->node().root(), node().root());
        seen.push_back(std::string(hook) + ":" + c.tag());
        frames.push_back(Time::Frame());
    }
};

Node* AddBox(Node* n, Vec3 at, Vec3 size) {
    n->localPosition = at;
    BoxColliderDef def;
    def.size = size;
    n->Add<BoxCollider>(def);
    return n;
}

struct Table {
    Node* top = nullptr;
    Hits* hits = nullptr;
};

// A static table tagged "Cube", its top at y = 0.
Table BuildTable(Engine& e) {
    Table t;
    t.top = AddBox(e.CreateNode("Table"), {0, -0.5f, 0}, {12, 1, 12});
    t.top->SetTag("Cube");
    t.hits = t.top->Add<Hits>();
    return t;
}

// A die whose bottom is 2.5 above the table.
Node* BuildDie(Engine& e, Vec3 at = {0, 3, 0}) {
    Node* die = AddBox(e.CreateNode("Die"), at, {1, 1, 1});
    die->SetTag("Die");
    die->Add<Rigidbody>();
    die->Add<Hits>();
    return die;
}

class Collisions3D : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        LoadScene([this](Engine& e) {
            Physics3D::Get().SetGravity({0, -50, 0});
            table = BuildTable(e);
            die = BuildDie(e);
        });
    }
    Hits& dieHits() { return *die->Get<Hits>(); }
    Table table;
    Node* die = nullptr;
};

TEST_F(Collisions3D, DieLandingOnTheTableEntersOnceAndExitsWhenLifted) {
    RunFor(2.0, kStep); // lands after about 0.32 s, then rests
    ASSERT_THAT(dieHits().seen, ElementsAre("enter:Cube"));
    EXPECT_THAT(table.hits->seen, ElementsAre("enter:Die"));
    EXPECT_EQ(dieHits().frames, table.hits->frames);
    // It met the table at its falling speed, sqrt(2 × 50 × 2.5) ≈ 15.8 units/s.
    EXPECT_NEAR(dieHits().enterVelocity.y, 15.8f, 1.5f);
    EXPECT_NEAR(table.hits->enterVelocity.y, -15.8f, 1.5f);

    Rigidbody* rb = die->Get<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetVelocity({});
    die->localPosition = {0, 4, 0};
    RunFrames(3, kStep);
    EXPECT_THAT(dieHits().seen, ElementsAre("enter:Cube", "exit:Cube"));
    EXPECT_THAT(table.hits->seen, ElementsAre("enter:Die", "exit:Die"));
}

// Switched off while the die rests: no exit on either side; switched on again while still
// touching, the contact begins anew.
struct SwitchCase {
    const char* name;
    void (*off)(Node* die, Node* table);
    void (*on)(Node* die, Node* table);
    bool entersAgain;
};

const SwitchCase kSwitchCases[] = {
    {"die collider disabled", [](Node* d, Node*) { d->Get<BoxCollider>()->SetEnabled(false); },
     [](Node* d, Node*) { d->Get<BoxCollider>()->SetEnabled(true); }, true},
    {"die node hidden", [](Node* d, Node*) { d->SetActive(false); },
     [](Node* d, Node*) { d->SetActive(true); }, true},
    {"die body disabled", [](Node* d, Node*) { d->Get<Rigidbody>()->SetEnabled(false); },
     [](Node* d, Node*) { d->Get<Rigidbody>()->SetEnabled(true); }, true},
    {"table collider disabled, the die falls through",
     [](Node*, Node* t) { t->Get<BoxCollider>()->SetEnabled(false); },
     [](Node* d, Node* t) {
         t->Get<BoxCollider>()->SetEnabled(true);
         d->SetActive(false); // far below by now; keep it from meeting anything
     },
     false},
};

void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << c.name;
}

class SwitchedOff : public Collisions3D, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchedOff, EndsTheContactWithoutAnExit) {
    const SwitchCase& c = GetParam();
    RunFor(1.0, kStep);
    ASSERT_THAT(dieHits().seen, ElementsAre("enter:Cube"));
    c.off(die, table.top);
    RunFrames(10, kStep);
    EXPECT_THAT(dieHits().seen, ElementsAre("enter:Cube"));
    EXPECT_THAT(table.hits->seen, ElementsAre("enter:Die"));
    c.on(die, table.top);
    RunFrames(3, kStep);
    if (c.entersAgain) {
        EXPECT_THAT(dieHits().seen, ElementsAre("enter:Cube", "enter:Cube"));
        EXPECT_THAT(table.hits->seen, ElementsAre("enter:Die", "enter:Die"));
    } else {
        EXPECT_THAT(dieHits().seen, ElementsAre("enter:Cube"));
        EXPECT_THAT(table.hits->seen, ElementsAre("enter:Die"));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SwitchedOff, ::testing::ValuesIn(kSwitchCases), CaseName{});

// A table whose collider is off from the start reports nothing, and the die falls past.
TEST_F(Collisions3D, DisabledColliderReportsNothing) {
    table.top->Get<BoxCollider>()->SetEnabled(false);
    RunFor(1.0, kStep);
    EXPECT_THAT(dieHits().seen, IsEmpty());
    EXPECT_THAT(table.hits->seen, IsEmpty());
    EXPECT_LT(die->WorldPosition().y, -5.0f);
}

class Compound3D : public EngineFixture {};

// Two dice dropped onto the two halves of one body: each reports the half it landed on,
// and the body's node hears of both.
TEST_F(Compound3D, EachBoxOfABodyReportsItsOwnTag) {
    Node* left = nullptr;
    Node* right = nullptr;
    Hits* tray = nullptr;
    LoadScene([&](Engine& e) {
        Node* body = e.CreateNode("Tray");
        body->Add<Rigidbody>(RigidbodyDef{.isKinematic = true});
        tray = body->Add<Hits>();
        AddBox(body->CreateChild("Left"), {-1.5f, -0.5f, 0}, {2, 1, 2})->SetTag("Left");
        AddBox(body->CreateChild("Right"), {1.5f, -0.5f, 0}, {2, 1, 2})->SetTag("Right");
        left = BuildDie(e, {-1.5f, 2, 0});
        left->SetTag("DieL");
        right = BuildDie(e, {1.5f, 4, 0});
        right->SetTag("DieR");
    });
    RunFor(1.5, kStep);
    EXPECT_THAT(left->Get<Hits>()->seen, ElementsAre("enter:Left"));
    EXPECT_THAT(right->Get<Hits>()->seen, ElementsAre("enter:Right"));
    EXPECT_THAT(tray->seen, ElementsAre("enter:DieL", "enter:DieR"));
}

} // namespace
} // namespace gild::test
