/*
 * Takes nodes and behaviours through their life within a fixed frame order. New behaviours wait in
 * incoming_ until the next merge, so hooks can create more while the sorted lists are being
 * walked. Destruction is first only a mark; the end of the frame runs the hooks, then purges the
 * raw pointers from the lists, then frees the nodes that own the behaviours, and that order keeps
 * the pointers valid. Replacing a scene uses the same teardown, then builds nodes that stay asleep
 * until the builder has returned.
 */
#include "engine/Engine.h"

#include "engine/Log.h"
#include "engine/Random.h"

#include <algorithm>
#include <cstdlib>

namespace gild {
namespace {
Engine* gCurrent = nullptr;
} // namespace

Engine::Engine(const EngineDef& def) : def_(def), routines_(clock_) {
    if (gCurrent) {
        Log::Error("a second engine was created while one runs; the new one takes over");
    }
    gCurrent = this;
    if (def.seed) {
        Random::Seed(*def.seed);
    } else {
        const uint32_t seed = Random::SeedFromClock();
        Log::Info("random seed {}", seed);
    }
}

Engine::~Engine() {
    // The hooks run while gCurrent is still set, so they can use Engine::Current(). It is cleared
    // afterwards only if a later engine has not taken it over.
    DestroyAll();
    if (gCurrent == this) {
        gCurrent = nullptr;
    }
}

Engine& Engine::Current() {
    if (!gCurrent) {
        Log::Error("no engine is running");
        std::abort();
    }
    return *gCurrent;
}

bool Engine::Exists() {
    return gCurrent != nullptr;
}

// --- nodes and behaviours ----------------------------------------------------------------

Node* Engine::CreateNode(std::string name, Node* parent) {
    auto owned = std::unique_ptr<Node>(new Node(*this, std::move(name), nextNodeOrder_++));
    Node* n = owned.get();
    // A node made inside a scene builder starts unbuilt, and Refresh ignores its behaviours until
    // FinishBuild reaches it. Outside a builder it is ready at once.
    n->built_ = buildDepth_ == 0;
    nodes_.push_back(std::move(owned));
    n->parent_ = parent;
    if (parent) {
        parent->children_.push_back(n);
    }
    n->activeInHierarchy_ = !parent || parent->activeInHierarchy_;
    return n;
}

std::vector<Node*> Engine::Roots() const {
    std::vector<Node*> roots;
    for (const auto& n : nodes_) {
        if (!n->parent_ && !n->destroyPending_) {
            roots.push_back(n.get());
        }
    }
    return roots;
}

void Engine::RegisterBehaviour(Behaviour& b) {
    // A behaviour registered during PollInput is still merged in this frame; one registered by a
    // later hook gets its OnStart in the next frame at the earliest.
    incoming_.push_back(&b);
}

// Brings woken_ and live_ in line with the node's activity and enabled_, calling only the hooks
// for what changed, so repeated calls do nothing. Each flag is set before its hook, so a nested
// Refresh from inside the hook does not fire it again. OnWake needs an active node but not an
// enabled behaviour.
void Engine::Refresh(Behaviour& b) {
    Node& n = *b.node_;
    if (!n.built_ || b.dead_ || n.destroyPending_) {
        return;
    }
    if (n.activeInHierarchy_ && !b.woken_) {
        b.woken_ = true;
        b.OnWake();
        // OnWake may have destroyed its own node. `want` is computed after this point because the
        // hook may also have changed the enabled or active state.
        if (b.dead_ || n.destroyPending_) {
            return;
        }
    }
    const bool want = n.activeInHierarchy_ && b.enabled_;
    if (want && !b.live_) {
        b.live_ = true;
        b.OnEnable();
    } else if (!want && b.live_) {
        b.live_ = false;
        b.OnDisable();
    }
}

void Engine::OnNodeDeactivated(Node& n) {
    for (auto& b : n.behaviours_) {
        // Only routines end with deactivation; delayed calls in scheduler_ are left in place.
        routines_.StopOwner(b.get());
    }
}

void Engine::QueueDestroy(Node& n) {
    // Mark the whole subtree at once: from now on none of it runs.
    std::vector<Node*> stack{&n};
    while (!stack.empty()) {
        Node* cur = stack.back();
        stack.pop_back();
        cur->destroyPending_ = true;
        for (Node* c : cur->children_) {
            stack.push_back(c);
        }
    }
    // Only the top node is queued, as ProcessDestroys walks down from it again.
    destroyQueue_.push_back(&n);
}

// --- the frame ---------------------------------------------------------------------------

void Engine::RunFrame(double realDt) {
    clock_.BeginFrame(realDt);
    EachSystem([&](EngineSystem& s) { s.PollInput(); });
    MergeIncoming();
    RunStarts();
    RunPhysics();
    EachSystem([&](EngineSystem& s) { s.DispatchPointer(); });
    RunFrameHooks();
    scheduler_.RunDue(clock_.now,
                      [](const Behaviour* b) { return !b->dead_ && !b->node_->destroyPending_; });
    routines_.ResumeDue();
    EachSystem([&](EngineSystem& s) { s.Render(); });
    EndOfFrame();
}

void Engine::MergeIncoming() {
    if (incoming_.empty()) {
        return;
    }
    std::vector<Behaviour*> fresh;
    fresh.swap(incoming_);
    std::erase_if(fresh, [](Behaviour* b) { return b->dead_; });
    auto byOrder = [](const Behaviour* a, const Behaviour* b) { return a->order_ < b->order_; };
    std::stable_sort(fresh.begin(), fresh.end(), byOrder);
    auto mergeInto = [&](std::vector<Behaviour*>& list, auto pick) {
        const size_t mid = list.size();
        for (Behaviour* b : fresh) {
            if (pick(b)) {
                list.push_back(b);
            }
        }
        // Only the new entries are sorted, then merged into a list that is already in order. Both
        // steps are stable, so on equal order_ the earlier registration runs first: orders 0, 5
        // plus new 0, -1 give -1, old 0, new 0, 5.
        std::inplace_merge(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(mid),
                           list.end(), byOrder);
    };
    mergeInto(starters_, [](Behaviour*) { return true; });
    mergeInto(frameTickers_, [](Behaviour* b) { return b->ticksFrame_; });
    mergeInto(physicsTickers_, [](Behaviour* b) { return b->ticksPhysics_; });
}

void Engine::RunStarts() {
    bool anyStarted = false;
    // Index loop: hooks never reorder this list (new behaviours wait in incoming_).
    for (size_t i = 0; i < starters_.size(); ++i) {
        Behaviour* b = starters_[i];
        // A behaviour that is not live stays in starters_ and is tried again each frame, so
        // OnStart comes in the first frame that finds it enabled on an active node.
        if (b->started_ || !b->live_ || b->dead_ || b->node_->destroyPending_) {
            continue;
        }
        b->started_ = true;
        anyStarted = true;
        b->OnStart();
    }
    if (anyStarted) {
        std::erase_if(starters_, [](Behaviour* b) { return b->started_; });
    }
}

void Engine::RunPhysics() {
    clock_.accumulator += clock_.delta;
    int steps = 0;
    // Time short of a full step carries over: a delta of 0.05 s runs two steps and leaves about
    // 0.01 s for the next frame.
    while (clock_.accumulator >= Clock::kFixedDelta) {
        if (steps == def_.maxPhysicsStepsPerFrame) {
            if (!droppedStepsLogged_) {
                Log::Warn("physics fell behind: {} steps in one frame, the rest dropped", steps);
                droppedStepsLogged_ = true;
            }
            // Drops all the time owed, so one slow frame does not burden the following ones. With
            // the default 60 steps and frames capped at 1/3 s, this takes a time scale above about
            // 3.6: scale 4 owes 66 steps.
            clock_.accumulator = 0;
            break;
        }
        ++steps;
        clock_.inPhysicsStep = true;
        for (size_t i = 0; i < physicsTickers_.size(); ++i) {
            Behaviour* b = physicsTickers_[i];
            // Checked afresh for each behaviour and step, since an earlier hook may have disabled
            // or destroyed this one. started_ keeps OnPhysicsStep from running before OnStart.
            if (b->started_ && b->live_ && !b->node_->destroyPending_) {
                b->OnPhysicsStep();
            }
        }
        EachSystem([&](EngineSystem& s) { s.StepWorld(Clock::kFixedDelta); });
        EachSystem([&](EngineSystem& s) { s.DispatchContacts(); });
        clock_.inPhysicsStep = false;
        clock_.accumulator -= Clock::kFixedDelta;
    }
}

void Engine::RunFrameHooks() {
    for (size_t i = 0; i < frameTickers_.size(); ++i) {
        Behaviour* b = frameTickers_[i];
        if (b->started_ && b->live_ && !b->node_->destroyPending_) {
            b->OnFrame();
        }
    }
}

void Engine::EndOfFrame() {
    ProcessDestroys();
    const bool ready = AdvanceAsyncLoad();
    if (pendingLoad_ && ready) {
        // The request is moved to locals and cleared before the scene is built, so a load
        // requested by the new scene's hooks is kept for a later frame and not overwritten. `done`
        // is set only once the new scene stands.
        const SceneDef* def = pendingLoad_;
        auto async = std::move(pendingAsync_);
        pendingLoad_ = nullptr;
        ReplaceScene(*def);
        if (async) {
            async->progress = 1.0f;
            async->done = true;
        }
    }
    FreeDestroyed();
    EachSystem([&](EngineSystem& s) { s.EndFrame(); });
}

void Engine::ProcessDestroys() {
    // Hooks may destroy more nodes; keep going until the queue stays empty.
    while (!destroyQueue_.empty()) {
        std::vector<Node*> batch;
        // Hooks that destroy nodes add to the emptied queue, not to the batch being walked.
        batch.swap(destroyQueue_);
        for (Node* top : batch) {
            std::vector<Node*> order; // pre-order: parents before children
            std::vector<Node*> stack{top};
            while (!stack.empty()) {
                Node* cur = stack.back();
                stack.pop_back();
                order.push_back(cur);
                // Children are pushed in reverse so that the stack pops them in their original
                // order.
                for (auto it = cur->children_.rbegin(); it != cur->children_.rend(); ++it) {
                    stack.push_back(*it);
                }
            }
            for (Node* n : order) {
                for (auto& owned : n->behaviours_) {
                    Behaviour& b = *owned;
                    if (b.dead_) {
                        continue;
                    }
                    if (b.live_) {
                        b.live_ = false;
                        b.OnDisable();
                    }
                    // A behaviour whose node was never active had no OnWake, and so gets no
                    // OnDestroy either.
                    if (b.woken_) {
                        b.OnDestroy();
                    }
                    b.dead_ = true;
                    // Cancelling after the hooks also catches calls and routines that OnDisable or
                    // OnDestroy started themselves.
                    scheduler_.CancelOwner(&b);
                    routines_.StopOwner(&b);
                }
            }
            for (Node* n : order) {
                // Systems hear of the nodes only after the behaviour hooks of the whole subtree
                // have run.
                EachSystem([&](EngineSystem& s) { s.OnNodeDestroyed(*n); });
                n->activeInHierarchy_ = false;
            }
            // Only the top node has a parent that may survive, so this is the one link that would
            // be left dangling.
            if (top->parent_) {
                auto& sib = top->parent_->children_;
                sib.erase(std::remove(sib.begin(), sib.end(), top), sib.end());
                top->parent_ = nullptr;
            }
            anyFreed_ = true;
        }
    }
}

void Engine::FreeDestroyed() {
    if (!anyFreed_) {
        return;
    }
    anyFreed_ = false;
    auto dead = [](Behaviour* b) { return b->dead_; };
    // The lists must be purged before nodes_, because the test reads dead_ from behaviours that
    // the nodes own.
    std::erase_if(incoming_, dead);
    std::erase_if(starters_, dead);
    std::erase_if(frameTickers_, dead);
    std::erase_if(physicsTickers_, dead);
    std::erase_if(nodes_, [](const std::unique_ptr<Node>& n) { return n->destroyPending_; });
}

void Engine::DestroyAll() {
    for (Node* r : Roots()) {
        r->Destroy();
    }
    ProcessDestroys();
    FreeDestroyed();
}

// --- scenes ------------------------------------------------------------------------------

bool Engine::RequestLoad(const SceneDef* def, std::shared_ptr<AsyncLoad::State> async) {
    if (!def) {
        return false;
    }
    // The newest request wins, and a plain load also displaces a waiting background one. Passing
    // the same state again does not mark it superseded.
    if (pendingAsync_ && pendingAsync_ != async) {
        pendingAsync_->superseded = true;
    }
    pendingLoad_ = def;
    pendingAsync_ = std::move(async);
    HintNext(*def);
    return true;
}

void Engine::HintNext(const SceneDef& def) {
    EachSystem([&](EngineSystem& s) { s.SceneRequested(def); });
}

bool Engine::AdvanceAsyncLoad() {
    if (!pendingAsync_ || pendingAsync_->progress >= kAsyncReady) {
        return true;
    }
    // A background load reports progress for a few frames before the scene can replace
    // the current one, as a device reading the scene from storage does.
    pendingAsync_->progress += 0.3f;
    // From 0, three calls give 0.3, 0.6 and 0.9 and return false; the fourth returns true. The
    // slack covers a float sum that lands just under 0.9.
    if (pendingAsync_->progress >= kAsyncReady - 1e-4f) {
        pendingAsync_->progress = kAsyncReady;
    }
    return false;
}

void Engine::ReplaceScene(const SceneDef& def) {
    EachSystem([&](EngineSystem& s) { s.BeforeSceneBuild(def); });
    for (Node* r : Roots()) {
        if (!r->persistent_) {
            r->Destroy();
        }
    }
    ProcessDestroys();
    FreeDestroyed();
    active_ = {def.index, def.name};
    ++scenesBuilt_;
    // Taken after FreeDestroyed has compacted nodes_, so the index marks where the new scene's
    // nodes begin, behind the persistent ones.
    const size_t first = nodes_.size();
    ++buildDepth_;
    if (def.build) {
        def.build(*this);
    }
    --buildDepth_;
    if (buildDepth_ == 0) {
        FinishBuild(first);
        sceneLoaded.Invoke();
    }
}

void Engine::FinishBuild(size_t firstNode) {
    // Nodes created by the builder wake in creation order, each behaviour's OnWake then
    // OnEnable. A hook may create further nodes; those are handled as they come.
    for (size_t i = firstNode; i < nodes_.size(); ++i) {
        Node* n = nodes_[i].get();
        if (n->built_) {
            continue;
        }
        n->built_ = true;
        // OnWake may add behaviours to this node and reallocate behaviours_, so the walk uses a
        // copy of the pointers.
        std::vector<Behaviour*> own;
        for (auto& b : n->behaviours_) {
            own.push_back(b.get());
        }
        for (Behaviour* b : own) {
            Refresh(*b);
        }
    }
}

void Engine::LoadNow(const SceneDef& def) {
    // Forgets any waiting request, which would otherwise replace this scene at the end of a frame.
    pendingLoad_ = nullptr;
    if (pendingAsync_) {
        pendingAsync_->superseded = true;
        pendingAsync_.reset();
    }
    ReplaceScene(def);
}

// --- systems and app events ----------------------------------------------------------------

void Engine::AddSystem(EngineSystem* system) {
    // A system added twice would receive each call twice per frame.
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) {
        systems_.push_back(system);
    }
}

void Engine::RemoveSystem(EngineSystem* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

void Engine::ForEachLive(const std::function<void(Behaviour&)>& fn) {
    // Works on a snapshot because a callback may create nodes and so reallocate nodes_. live_ is
    // tested again before each call, as an earlier callback may have disabled the behaviour.
    std::vector<Behaviour*> live;
    for (const auto& n : nodes_) {
        for (const auto& b : n->behaviours_) {
            if (b->live_ && !n->destroyPending_) {
                live.push_back(b.get());
            }
        }
    }
    for (Behaviour* b : live) {
        if (b->live_ && !b->dead_) {
            fn(*b);
        }
    }
}

void Engine::NotifyAppPause(bool paused) {
    ForEachLive([paused](Behaviour& b) { b.OnAppPause(paused); });
}

void Engine::NotifyAppFocus(bool focused) {
    ForEachLive([focused](Behaviour& b) { b.OnAppFocus(focused); });
}

} // namespace gild
