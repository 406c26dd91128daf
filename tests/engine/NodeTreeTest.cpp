// The node tree: parents, paths, persistence across loads, and signals tied to behaviours.

#include "Recorder.h"
#include "engine/Signal.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

namespace gild::test {
namespace {

// Exercises the shape of the node tree and what hangs on it: moving nodes between parents, sibling
// order and paths, keeping nodes across a scene load, and ending listeners and refusing routines
// along with node state. Most cases create nodes directly on the fixture's engine. Destruction and
// scene loads take effect in a frame, so those cases call RunFrames before they look at the
// outcome.
class NodeTree : public EngineFixture {
protected:
    Journal j;
};

TEST_F(NodeTree, ReparentingMovesActivityAndRefusesCycles) {
    Node* a = engine().CreateNode("a");
    Node* b = a->CreateChild("b");
    Node* c = b->CreateChild("c");
    Node* other = engine().CreateNode("other");
    other->SetActive(false);
    AddRecorder(c, j, false);
    j.clear();
    // The move alone turns "c" off, since its new parent is inactive, and the disable hook fires
    // at once without a frame being run.
    c->SetParent(other);
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_THAT(j, ::testing::ElementsAre("c:disable"));
    EXPECT_EQ(c->Path(), "other/c");
    a->SetParent(c); // allowed: c left a's subtree above
    EXPECT_EQ(a->parent(), c);
    c->SetParent(a); // c is a's parent now, so this would close a loop: refused
    EXPECT_EQ(c->parent(), other);
    // The refusal leaves the tree as it was and writes one error line; it does not throw.
    EXPECT_EQ(Log::CountCaptured(LogLevel::Error, "own descendant"), 1);
}

TEST_F(NodeTree, SiblingOrderAndRelativePaths) {
    Node* root = engine().CreateNode("Canvas");
    Node* x = root->CreateChild("X");
    Node* y = root->CreateChild("Y");
    y->CreateChild("Deep")->CreateChild("Er");
    EXPECT_EQ(root->Find("Y/Deep/Er")->name(), "Er");
    EXPECT_EQ(root->Find("Y/Nope"), nullptr);
    // Moving Y to the front shifts X from index 0 to 1.
    y->SetSiblingIndex(0);
    EXPECT_EQ(root->children().front(), y);
    EXPECT_EQ(x->SiblingIndex(), 1);
}

TEST_F(NodeTree, PersistingAChildKeepsItsWholeRootAcrossLoads) {
    engine().registry().Add(
        {0, "A", {}, [](Engine& e) { e.CreateNode("holder")->CreateChild("keeper"); }});
    engine().registry().Add({1, "B", {}, [](Engine& e) { e.CreateNode("fresh"); }});
    engine().LoadNow(*engine().registry().ByIndex(0));
    // Persist is called on the child, yet "holder" has to survive too: "keeper" would otherwise
    // lose the parent it hangs from.
    FindByName("keeper")->Persist();
    Scenes::Load(1);
    RunFrames(1);
    EXPECT_NE(FindByName("holder"), nullptr);
    EXPECT_NE(FindByName("keeper"), nullptr);
    EXPECT_NE(FindByName("fresh"), nullptr);
}

TEST_F(NodeTree, ListenersTiedToABehaviourEndWithIt) {
    Signal<int> changed;
    int heardByOwned = 0;
    int heardByFree = 0;
    Node* n = engine().CreateNode("listener");
    Recorder* r = AddRecorder(n, j, false);
    changed.AddListener(r, [&](int v) { heardByOwned += v; });
    changed.AddListener([&](int v) { heardByFree += v; });
    changed.Invoke(2);
    // After the node is gone only the free listener hears the 3, so the totals are 2 for the owned
    // one and 2 + 3 = 5 for the free one.
    n->Destroy();
    RunFrames(1);
    changed.Invoke(3);
    EXPECT_EQ(heardByOwned, 2);
    EXPECT_EQ(heardByFree, 5);
    EXPECT_EQ(changed.listenerCount(), 1u);
}

TEST_F(NodeTree, RoutinesDoNotStartOnHiddenNodes) {
    struct Starter : Behaviour {
        // co_return makes this a coroutine that ends at once, so a false handle below comes from
        // the hidden node and not from the body.
        Routine Once() { co_return; }
    };
    Node* n = engine().CreateNode("n");
    Starter* s = n->Add<Starter>();
    n->SetActive(false);
    EXPECT_FALSE(s->StartRoutine(s->Once()));
    EXPECT_EQ(Log::CountCaptured(LogLevel::Warn, "inactive node"), 1);
}

} // namespace
} // namespace gild::test
