// Trigger and collision reports of 2D colliders: the enter / stay / exit sequence for every
// kind of body, and silence from colliders that are switched off.

#include "CaseName.h"
#include "ContactJournal.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "support/EngineFixture.h"

#include <functional>
#include <gmock/gmock.h>
#include <optional>

namespace gild::test {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Builds small scenes of boxes and circles, runs physics steps over them and compares a shared
// journal of text lines with the expected reports. A journal line reads step:node:event:other, so
// the comparison covers the order of the hooks as well as their number. Because a frame of this
// length carries one physics step, the step numbers in the expected lines can be counted straight
// from the RunFrames calls. Behaviours added to the scene move nodes or switch colliders during a
// run, while the tests do the rest between runs. The last test asks for the colliders at a point
// instead of reading a journal.
constexpr double kStep = 0.02; // one physics step per frame

BoxCollider2DDef TriggerBox() {
    BoxCollider2DDef d;
    d.isTrigger = true;
    return d;
}

// How a collider's node takes part: without a Rigidbody2D, or with one of a type.
using Owner = std::optional<BodyType2D>;
// A typed empty Owner for the case table. MakeBox then adds no Rigidbody2D, which the case names
// call plain "static", as opposed to a body of type Static.
constexpr Owner kNone = std::nullopt;

// Moves its node to the next of a list of x positions at every physics step.
class Script : public Behaviour {
public:
    std::vector<float> xs;
    size_t next = 0;
    // Uses up one entry per step, then leaves the node where the last entry put it, so a list may
    // be shorter than the run.
    void OnPhysicsStep() override {
        if (next < xs.size()) {
            node().localPosition.x = xs[next++];
        }
    }
};

// Makes a default-sized box at the given position, adds a body only if owner holds a type, and
// attaches the journal that records the node's reports into j.
Node* MakeBox(Engine& e, const char* name, Vec2 at, Owner owner, bool trigger, Journal& j) {
    Node* n = e.CreateNode(name);
    n->localPosition = at;
    BoxCollider2DDef box;
    box.isTrigger = trigger;
    n->Add<BoxCollider2D>(box);
    if (owner) {
        Rigidbody2DDef rb;
        rb.type = *owner;
        // With gravity on, a dynamic box would drop away from y = 0 and the overlap would no
        // longer depend on the scripted x alone.
        rb.gravityScale = 0;
        n->Add<Rigidbody2D>(rb);
    }
    AddJournal(n, j);
    return n;
}

// One pairing of bodies. The expected journal is the same for every row, so the table states that
// neither the body types nor a second trigger changes the sequence.
struct SequenceCase {
    const char* name;
    Owner trigger; // the node "T" holds a trigger
    Owner other;   // the node "O" moves through it
    bool otherIsTrigger;
};

const SequenceCase kSequenceCases[] = {
    {"static trigger, static collider", kNone, kNone, false},
    {"static trigger, kinematic collider", kNone, BodyType2D::Kinematic, false},
    {"static trigger, dynamic collider", kNone, BodyType2D::Dynamic, false},
    {"static trigger, static trigger", kNone, kNone, true},
    {"kinematic trigger, static-body collider", BodyType2D::Kinematic, BodyType2D::Static, false},
    {"kinematic trigger, kinematic trigger", BodyType2D::Kinematic, BodyType2D::Kinematic, true},
    {"dynamic trigger, static collider", BodyType2D::Dynamic, kNone, false},
    {"dynamic trigger, dynamic collider", BodyType2D::Dynamic, BodyType2D::Dynamic, false},
};

void PrintTo(const SequenceCase& c, std::ostream* os) {
    *os << c.name;
}

class TriggerSequence : public EngineFixture, public ::testing::WithParamInterface<SequenceCase> {};

// O is placed over T for steps 2 to 4 and away again from step 5.
TEST_P(TriggerSequence, EntersStaysEveryStepAndExitsOnBothSides) {
    const SequenceCase& c = GetParam();
    Journal j;
    LoadScene([&](Engine& e) {
        MakeBox(e, "T", {0, 0}, c.trigger, true, j);
        Node* o = MakeBox(e, "O", {5, 0}, c.other, c.otherIsTrigger, j);
        // Entry n is applied in step n, before that step's contacts are reported. The first 0.3 is
        // entry 2, so the enter falls in step 2; the return to 5 is entry 5, so the exit falls in
        // step 5. Unit boxes 0.3 apart overlap, and 5 apart they are well clear.
        o->Add<Script>()->xs = {5, 0.3f, 0.3f, -0.3f, 5, 5};
    });
    // One step more than there are entries: steps 6 and 7 show that nothing follows the exit.
    RunFrames(7, kStep);
    // The first stay comes in the same step as the enter, and the exit step has no stay. Within a
    // step both enters precede both stays, and T is told before O.
    EXPECT_THAT(j, ElementsAreArray({"2:T:enter:O", "2:O:enter:T", "2:T:stay:O", "2:O:stay:T",
                                     "3:T:stay:O", "3:O:stay:T", "4:T:stay:O", "4:O:stay:T",
                                     "5:T:exit:O", "5:O:exit:T"}));
}

INSTANTIATE_TEST_SUITE_P(Bodies, TriggerSequence, ::testing::ValuesIn(kSequenceCases), CaseName{});

// One way to silence a trigger and its reversal. Both functions get the trigger's node and its
// parent, since hiding the parent must work like hiding the node itself.
struct SwitchCase {
    const char* name;
    std::function<void(Node& trigger, Node& parent)> off;
    std::function<void(Node& trigger, Node& parent)> on;
};

const SwitchCase kSwitchCases[] = {
    {"collider disabled", [](Node& t, Node&) { t.Get<BoxCollider2D>()->SetEnabled(false); },
     [](Node& t, Node&) { t.Get<BoxCollider2D>()->SetEnabled(true); }},
    {"node hidden", [](Node& t, Node&) { t.SetActive(false); },
     [](Node& t, Node&) { t.SetActive(true); }},
    {"parent hidden", [](Node&, Node& p) { p.SetActive(false); },
     [](Node&, Node& p) { p.SetActive(true); }},
    {"rigidbody disabled", [](Node& t, Node&) { t.Get<Rigidbody2D>()->SetEnabled(false); },
     [](Node& t, Node&) { t.Get<Rigidbody2D>()->SetEnabled(true); }},
};

void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << c.name;
}

class SwitchedOff : public EngineFixture, public ::testing::WithParamInterface<SwitchCase> {};

// A trigger over a collider from the start; switched off after step 2, on again before 5.
TEST_P(SwitchedOff, ReportsNothingNotEvenAnExitAndEntersAgainWhenBack) {
    Journal j;
    Node* trigger = nullptr;
    Node* parent = nullptr;
    LoadScene([&](Engine& e) {
        parent = e.CreateNode("P");
        trigger = parent->CreateChild("T");
        trigger->Add<BoxCollider2D>(TriggerBox());
        Rigidbody2DDef rb;
        // The "rigidbody disabled" case needs a body to switch off. A kinematic one is not moved
        // by gravity, so the overlap at the origin lasts for the whole run.
        rb.type = BodyType2D::Kinematic;
        trigger->Add<Rigidbody2D>(rb);
        AddJournal(trigger, j);
        AddJournal(e.CreateNode("O"), j)->node().Add<CircleCollider2D>();
    });
    RunFrames(2, kStep);
    GetParam().off(*trigger, *parent);
    // Steps 3 and 4 pass while switched off and must leave no line, not even an exit. Step 5 then
    // starts with a new enter, because the pair does not resume with a stay.
    RunFrames(2, kStep);
    GetParam().on(*trigger, *parent);
    RunFrames(1, kStep);
    EXPECT_THAT(j, ElementsAreArray({"1:T:enter:O", "1:O:enter:T", "1:T:stay:O", "1:O:stay:T",
                                     "2:T:stay:O", "2:O:stay:T", "5:T:enter:O", "5:O:enter:T",
                                     "5:T:stay:O", "5:O:stay:T"}));
}

INSTANTIATE_TEST_SUITE_P(Ways, SwitchedOff, ::testing::ValuesIn(kSwitchCases), CaseName{});

class Contacts2D : public EngineFixture {};

// Both triggers are switched off while the scene is built, so they are not live in any step. O
// lies over both at the origin and has a journal too, so a stray report on either side would show.
TEST_F(Contacts2D, ColliderBuiltDisabledOrHiddenNeverReports) {
    Journal j;
    LoadScene([&](Engine& e) {
        Node* off = e.CreateNode("Off");
        off->Add<BoxCollider2D>(TriggerBox())->SetEnabled(false);
        AddJournal(off, j);
        Node* hidden = e.CreateNode("Hidden");
        hidden->Add<BoxCollider2D>(TriggerBox());
        AddJournal(hidden, j);
        hidden->SetActive(false);
        AddJournal(e.CreateNode("O"), j)->node().Add<BoxCollider2D>();
    });
    RunFrames(3, kStep);
    EXPECT_THAT(j, IsEmpty());
}

TEST_F(Contacts2D, DestroyedWhileOverlappingEndsSilently) {
    Journal j;
    Node* o = nullptr;
    LoadScene([&](Engine& e) {
        AddJournal(e.CreateNode("T"), j)->node().Add<BoxCollider2D>(TriggerBox());
        o = e.CreateNode("O");
        o->Add<BoxCollider2D>();
    });
    RunFrames(1, kStep);
    // The overlap ends here without an exit line in the two steps that follow. Code that pairs
    // enters with exits therefore can't count on an exit when the other node is destroyed.
    o->Destroy();
    RunFrames(2, kStep);
    EXPECT_THAT(j, ElementsAreArray({"1:T:enter:O", "1:T:stay:O"}));
}

// A dynamic box falls on the ground: one Enter on each side, no Exit while it rests.
TEST_F(Contacts2D, LandingOnGroundReportsEnterOnce) {
    Journal j;
    LoadScene([&](Engine& e) {
        Node* ground = e.CreateNode("Ground");
        ground->SetTag("ground");
        BoxCollider2DDef floor;
        floor.size = {20, 1};
        ground->Add<BoxCollider2D>(floor);
        AddJournal(ground, j);
        Node* box = e.CreateNode("Box");
        box->SetTag("crate");
        box->localPosition = {0, 3};
        box->Add<BoxCollider2D>();
        box->Add<Rigidbody2D>();
        AddJournal(box, j);
    });
    // The step of the landing depends on the fall, so the run is given in seconds and the checks
    // below ignore the step number at the start of each line.
    RunFor(3.0, kStep);
    // Stops the test before j[0] and j[1] are read from a journal that is too short.
    ASSERT_EQ(j.size(), 2u) << ::testing::PrintToString(j);
    EXPECT_THAT(j[0], ::testing::EndsWith(":Ground:hit:crate"));
    EXPECT_THAT(j[1], ::testing::EndsWith(":Box:hit:ground"));
    // The ground is 1 high and centred on 0, so its top is at 0.5. The box adds its half height of
    // 0.5, which puts its centre at 1.0, with 0.02 allowed for the solver.
    EXPECT_NEAR(FindByName("Box")->WorldPosition().y, 1.0f, 0.02f);
}

// Hooks reach the node of the collider and the node of its Rigidbody2D above it.
TEST_F(Contacts2D, ChildColliderReportsToItsNodeAndToTheBodyNode) {
    Journal j;
    LoadScene([&](Engine& e) {
        Node* body = e.CreateNode("Body");
        // The body node has no collider of its own, so what it hears can only come from the
        // collider on its child.
        body->Add<Rigidbody2D>(Rigidbody2DDef{BodyType2D::Kinematic});
        AddJournal(body, j);
        Node* part = body->CreateChild("Part");
        part->localPosition = {2, 0};
        part->Add<BoxCollider2D>(TriggerBox());
        AddJournal(part, j);
        Node* o = e.CreateNode("O");
        o->localPosition = {2, 0.5f};
        o->Add<CircleCollider2D>();
    });
    RunFrames(1, kStep);
    // In each phase the collider's own node is told before the body's node. O has no journal, so
    // its side is not listed.
    EXPECT_THAT(j, ElementsAreArray(
                       {"1:Part:enter:O", "1:Body:enter:O", "1:Part:stay:O", "1:Body:stay:O"}));
}

// A hook that switches the other collider off stops the reports of that pair at once.
TEST_F(Contacts2D, HookSwitchingTheOtherOffStopsThePairAtOnce) {
    struct Off : Behaviour {
        void OnTriggerEnter(const Contact2D& c) override { c.collider->SetEnabled(false); }
    };
    Journal j;
    LoadScene([&](Engine& e) {
        Node* t = e.CreateNode("T");
        t->Add<BoxCollider2D>(TriggerBox());
        // Stands before T's journal on the same node. The journal stays empty, so disabling O's
        // collider in this hook drops the remaining enter calls of the pair as well as its stay.
        t->Add<Off>();
        AddJournal(t, j);
        AddJournal(e.CreateNode("O"), j)->node().Add<BoxCollider2D>();
    });
    RunFrames(2, kStep);
    EXPECT_THAT(j, IsEmpty());
}

TEST_F(Contacts2D, OverlapPointListsTheLatestNodeFirst) {
    Collider2D* under = nullptr;
    Collider2D* over = nullptr;
    LoadScene([&](Engine& e) {
        under = e.CreateNode("Under")->Add<BoxCollider2D>(TriggerBox());
        over = e.CreateNode("Over")->Add<CircleCollider2D>();
        e.CreateNode("Off")->Add<BoxCollider2D>()->SetEnabled(false);
    });
    // The first point lies in both shapes. The second is about 0.64 from the centre, beyond the
    // circle but within the box's half width of 0.5. The disabled box also covers both points and
    // must not be listed.
    EXPECT_THAT(Physics2D::Get().OverlapPoint({0.1f, 0.1f}), ElementsAreArray({over, under}));
    EXPECT_THAT(Physics2D::Get().OverlapPoint({0.45f, 0.45f}), ElementsAreArray({under}));
    EXPECT_THAT(Physics2D::Get().OverlapPoint({3, 0}), IsEmpty());
}

} // namespace
} // namespace gild::test
