// The hook order of behaviours: what runs, in which order, for nodes built with the scene,
// built hidden and shown later, and created while the game runs.

#include "Recorder.h"
#include "engine/Engine.h"
#include "engine/EngineSystem.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

namespace gild::test {
namespace {

using ::testing::ElementsAreArray;

// The journal outlives the engine: destroying the engine at the end still writes to it.
class Lifecycle : public EngineFixture {
protected:
    Journal j;
};

// A frame at 0.02 s runs exactly one physics step, so the journals stay readable.
constexpr double kStep = 0.02;

// One row of the hook table. `build` sets up the scene and may hand back a callback that changes
// it later; the journal is then compared with `atBuild` once and with `frames[f]` after each of
// three frames.
struct HookCase {
    const char* name;
    // Builds the scene; may return a callback to run before frame 2 (index 1).
    std::function<std::function<void()>(Engine&, Journal&)> build;
    // The journal is cleared before each frame, so an entry lists that frame's hooks alone and not
    // those gathered so far.
    std::vector<std::string> frames[3]; // journal entries of frames 0..2
    std::vector<std::string> atBuild;   // entries written while the scene was built
    bool insideFrame = false;           // the callback runs inside frame 1's OnFrame
};

// In the inactive rows the recorder is attached before SetActive(false), yet nothing is expected
// at build: wake waits until the scene is built and looks at the activity the node has then. A
// disabled behaviour on an active node differs, it still gets its wake at build, and enable
// follows when it is switched on.
const HookCase kHookCases[] = {
    {"built active",
     [](Engine& e, Journal& j) -> std::function<void()> {
         AddRecorder(e.CreateNode("a"), j);
         return {};
     },
     {{"a:start", "a:physics", "a:frame"}, {"a:physics", "a:frame"}, {"a:physics", "a:frame"}},
     {"a:wake", "a:enable"}},
    {"built inactive, shown before frame 1",
     [](Engine& e, Journal& j) -> std::function<void()> {
         Node* n = e.CreateNode("b");
         AddRecorder(n, j);
         n->SetActive(false);
         return [n] { n->SetActive(true); };
     },
     {{}, {"b:wake", "b:enable", "b:start", "b:physics", "b:frame"}, {"b:physics", "b:frame"}},
     {}},
    {"inactive parent, child shown with it",
     [](Engine& e, Journal& j) -> std::function<void()> {
         Node* p = e.CreateNode("p");
         AddRecorder(p->CreateChild("c"), j);
         p->SetActive(false);
         return [p] { p->SetActive(true); };
     },
     {{}, {"c:wake", "c:enable", "c:start", "c:physics", "c:frame"}, {"c:physics", "c:frame"}},
     {}},
    {"created during a frame",
     [](Engine& e, Journal& j) -> std::function<void()> {
         return [&e, &j] { AddRecorder(e.CreateNode("n"), j); };
     },
     {{}, {"n:wake", "n:enable"}, {"n:start", "n:physics", "n:frame"}},
     {},
     true},
    {"behaviour disabled at build, enabled before frame 1",
     [](Engine& e, Journal& j) -> std::function<void()> {
         Recorder* r = AddRecorder(e.CreateNode("d"), j);
         r->SetEnabled(false);
         return [r] { r->SetEnabled(true); };
     },
     {{}, {"d:enable", "d:start", "d:physics", "d:frame"}, {"d:physics", "d:frame"}},
     {"d:wake"}},
};

// GoogleTest finds this by argument type and prints the case by name; without it a failure would
// show the raw bytes of the struct.
void PrintTo(const HookCase& c, std::ostream* os) {
    *os << c.name;
}

class HookOrder : public Lifecycle, public ::testing::WithParamInterface<HookCase> {};

TEST_P(HookOrder, FollowsTheLifecycle) {
    const HookCase& c = GetParam();
    // Filled while the scene is built but called later, in one case from inside a node's frame
    // hook. The hook holds it by reference, so it has to live in the test body and not in the
    // build function.
    std::function<void()> beforeFrame1;
    LoadScene([&](Engine& e) {
        beforeFrame1 = c.build(e, j);
        if (c.insideFrame) {
            e.CreateNode("spawner")->AddWith<Probe>([&](Probe& p) {
                p.onFrame = [&](Probe&) {
                    // Time::Frame() is 1 during the first frame, so 2 is the frame the table calls
                    // index 1.
                    if (Time::Frame() == 2) {
                        beforeFrame1();
                    }
                };
            });
        }
    });
    // Checked before the loop, whose first step clears the journal.
    EXPECT_THAT(j, ElementsAreArray(c.atBuild)) << "while building";
    for (int f = 0; f < 3; ++f) {
        // Cleared before the callback runs, so hooks fired at once by the callback, such as wake
        // and enable on SetActive(true), count towards the frame that follows.
        j.clear();
        // The callback of an insideFrame case is left to the spawner; calling it here as well
        // would create the node twice.
        if (f == 1 && beforeFrame1 && !c.insideFrame) {
            beforeFrame1();
        }
        RunFrames(1, kStep);
        EXPECT_THAT(j, ElementsAreArray(c.frames[f])) << "frame " << f;
    }
}

// GoogleTest accepts only letters, digits and underscores in a case name, so "built active"
// becomes "built_active".
INSTANTIATE_TEST_SUITE_P(Cases, HookOrder, ::testing::ValuesIn(kHookCases), [](const auto& param) {
    std::string n = param.param.name;
    for (char& ch : n) {
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // can hold.
        if (!std::isalnum(static_cast<unsigned char>(ch))) {
            ch = '_';
        }
    }
    return n;
});

TEST_F(Lifecycle, HidingDisablesAndDestroyingEndsWithDisableThenDestroy) {
    Node* n = nullptr;
    LoadScene([&](Engine& e) {
        n = e.CreateNode("a");
        AddRecorder(n, j, false);
    });
    RunFrames(1, kStep);
    j.clear();
    n->SetActive(false);
    EXPECT_THAT(j, ElementsAreArray({"a:disable"}));
    n->SetActive(true);
    n->Destroy();
    // Drops what showing the node again wrote. Destroy itself writes neither hook: both disable
    // and destroy arrive during the next frame, in that order.
    j.clear();
    RunFrames(1, kStep);
    EXPECT_THAT(j, ElementsAreArray({"a:disable", "a:destroy"}));
}

TEST_F(Lifecycle, NeverWokenBehaviourGetsNoDestroy) {
    LoadScene([&](Engine& e) {
        Node* n = e.CreateNode("hidden");
        AddRecorder(n, j);
        n->SetActive(false);
        n->Destroy();
    });
    RunFrames(1, kStep);
    // The message is evaluated only when the check fails, which means the journal has an entry, so
    // front() is never called on an empty one.
    EXPECT_TRUE(j.empty()) << j.front();
}

TEST_F(Lifecycle, HooksOfAPhaseRunInNodeCreationOrder) {
    LoadScene([&](Engine& e) {
        Node* first = e.CreateNode("first");
        Node* second = e.CreateNode("second");
        Node* child = first->CreateChild("child"); // created last
        // Behaviours attached in the opposite order of the nodes.
        AddRecorder(child, j, true);
        AddRecorder(second, j, true);
        AddRecorder(first, j, true);
    });
    // Removes the wake and enable entries of the load, leaving the three phases of the first
    // frame.
    j.clear();
    RunFrames(1, kStep);
    // Phases are not interleaved: all starts come first, then all physics steps, then all frame
    // hooks. Within a phase "child" is last because it was created last, although its parent
    // "first" leads and its recorder was attached before the others.
    EXPECT_THAT(j, ElementsAreArray({"first:start", "second:start", "child:start", "first:physics",
                                     "second:physics", "child:physics", "first:frame",
                                     "second:frame", "child:frame"}));
}

TEST_F(Lifecycle, SceneValuesAreInPlaceBeforeWakeAndOthersResolveAtStart) {
    int seenAtWake = -1;
    bool foundAtStart = false;
    LoadScene([&](Engine& e) {
        // AddWith runs the setup function before the wake hook. A Probe skips hooks that are not
        // set, so if wake came first, seenAtWake would stay at -1.
        e.CreateNode("early")->AddWith<Probe>([&](Probe& p) {
            p.onWake = [&](Probe&) { seenAtWake = 7; };
            // "late" does not exist yet when "early" is added, but start waits for the first
            // frame, by which time the whole scene is there.
            p.onStart = [&](Probe&) { foundAtStart = FindByName("late") != nullptr; };
        });
        e.CreateNode("late");
    });
    RunFrames(1);
    EXPECT_EQ(seenAtWake, 7);
    EXPECT_TRUE(foundAtStart);
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    Node* victim = nullptr;
    Recorder* rec = nullptr;
    LoadScene([&](Engine& e) {
        e.CreateNode("killer")->AddWith<Probe>([&](Probe& p) {
            // `victim` and `rec` are still null when this hook is set. It captures them by
            // reference and reads them in frame 2, after both were assigned below.
            p.onFrame = [&](Probe&) {
                if (Time::Frame() == 2) {
                    victim->Destroy();
                    // Still allocated and in the tree until the frame ends.
                    EXPECT_EQ(rec->node().name(), "victim");
                    EXPECT_EQ(victim->parent(), nullptr);
                    EXPECT_FALSE(victim->activeInHierarchy());
                    EXPECT_TRUE(j.empty() || j.back() != "victim:destroy");
                }
            };
        });
        victim = e.CreateNode("victim");
        rec = AddRecorder(victim, j);
    });
    // At the default 1/60 s a frame is shorter than the 0.02 s physics step: the first frame ends
    // at 0.0167 s with no step, the second reaches 0.0333 s and runs one. That is the single
    // victim:physics expected below, ahead of the killer's frame hook.
    RunFrames(1);
    j.clear();
    RunFrames(1);
    // The victim comes after the killer in creation order: its frame hook is skipped.
    EXPECT_THAT(j, ElementsAreArray({"victim:physics", "victim:disable", "victim:destroy"}));
    EXPECT_EQ(FindByName("victim"), nullptr);
    j.clear();
    RunFrames(3);
    EXPECT_TRUE(j.empty());
}

TEST_F(Lifecycle, LookupsSeeActiveNodesOnly) {
    LoadScene([&](Engine& e) {
        Node* a = e.CreateNode("Canvas");
        a->CreateChild("Menu")->SetTag("ui");
        Node* hidden = a->CreateChild("Hidden");
        hidden->SetTag("ui");
        hidden->SetActive(false);
        e.CreateNode("Other")->SetTag("ui");
    });
    EXPECT_NE(FindByName("Menu"), nullptr);
    EXPECT_NE(FindByName("Canvas/Menu"), nullptr);
    EXPECT_EQ(FindByName("Hidden"), nullptr);
    EXPECT_EQ(FindByName("Canvas/Hidden"), nullptr);
    EXPECT_NE(FindByName("Canvas")->Find("Hidden"), nullptr) << "relative paths see hidden nodes";
    // Two active nodes carry the tag; the single lookup gives Menu, which was created before
    // Other.
    EXPECT_EQ(FindWithTag("ui")->name(), "Menu");
    // Three nodes are tagged "ui", and the hidden one is left out.
    EXPECT_EQ(FindAllWithTag("ui").size(), 2u);
}

// A system may join while the systems are being called (a press that enables the first
// physics body brings the physics system): the call goes on safely and the newcomer takes
// part from then on.
TEST_F(Lifecycle, ASystemJoiningWhileSystemsAreCalledTakesPartSafely) {
    struct Counting : EngineSystem {
        int ends = 0;
        void EndFrame() override { ++ends; }
    };
    struct Joining : EngineSystem {
        Engine* engine = nullptr;
        std::vector<std::unique_ptr<Counting>>* joined = nullptr;
        void DispatchPointer() override {
            if (joined->empty()) {
                for (int i = 0; i < 64; ++i) { // enough to move the list in memory
                    joined->push_back(std::make_unique<Counting>());
                    engine->AddSystem(joined->back().get());
                }
            }
        }
    };
    std::vector<std::unique_ptr<Counting>> joined;
    Joining joining;
    joining.engine = &engine();
    joining.joined = &joined;
    engine().AddSystem(&joining);
    RunFrames(2);
    ASSERT_EQ(joined.size(), 64u);
    for (const auto& c : joined) {
        EXPECT_EQ(c->ends, 2) << "from the frame it joined";
    }
    for (const auto& c : joined) {
        engine().RemoveSystem(c.get());
    }
    engine().RemoveSystem(&joining);
}

} // namespace
} // namespace gild::test
