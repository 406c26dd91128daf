#pragma once
// Engine: owns the nodes, runs the frame, keeps the clocks, the delayed calls, the
// routines and the scenes.
//
// One frame (RunFrame), in this order:
//   1. time: the real frame time (capped at 1/3 s) and the scaled time;
//   2. input: every system's PollInput;
//   3. OnStart of every enabled behaviour not yet started;
//   4. physics: per fixed step of 0.02 s of game time owed: every OnPhysicsStep, then the
//      systems' StepWorld, then DispatchContacts (no steps at time scale 0);
//   5. pointer hooks and UI events (systems' DispatchPointer);
//   6. every OnFrame;
//   7. delayed calls that are due (by due time, ties in scheduling order), then routines
//      whose wait has ended (in start order);
//   8. rendering (systems' Render);
//   9. end of frame: queued destroys, a requested scene load, then systems' EndFrame.
//
// There is one engine at a time; Engine::Current() is it, and the static facades (Time,
// Scenes, FindByName...) act on it. Everything runs on the thread that calls RunFrame.

#include "engine/Clock.h"
#include "engine/EngineSystem.h"
#include "engine/Node.h"
#include "engine/RoutineRunner.h"
#include "engine/Scenes.h"
#include "engine/Scheduler.h"
#include "engine/Signal.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace gild {

struct EngineDef {
    /// Seed of the engine-wide random generator; none = from the clock.
    std::optional<uint32_t> seed;
    /// Most fixed steps run in one frame; game time beyond that is dropped (logged once).
    int maxPhysicsStepsPerFrame = 60;
};

class Engine {
public:
    explicit Engine(const EngineDef& def = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The running engine. Misuse (no engine) is reported and aborts.
    static Engine& Current();
    static bool Exists();

    /// Runs one frame whose real duration is `realDt` seconds.
    void RunFrame(double realDt);

    // --- nodes -------------------------------------------------------------------------
    /// A new active node; a root when `parent` is nullptr.
    Node* CreateNode(std::string name, Node* parent = nullptr);
    /// Every live node in creation order (destroyed ones are gone at the end of a frame).
    const std::vector<std::unique_ptr<Node>>& nodes() const { return nodes_; }
    /// The root nodes, in creation order.
    std::vector<Node*> Roots() const;

    // --- scenes ------------------------------------------------------------------------
    SceneRegistry& registry() { return registry_; }
    /// Requests a load at the end of this frame (see Scenes). False for an unknown scene.
    bool RequestLoad(const SceneDef* def, std::shared_ptr<AsyncLoad::State> async = {});
    /// Builds a scene now, replacing the current one (start-up and tests).
    void LoadNow(const SceneDef& def);
    /// Tells the systems that `def` is likely to be loaded soon (EngineSystem::SceneRequested),
    /// so what it needs can be prepared ahead; nothing else changes.
    void HintNext(const SceneDef& def);
    const ActiveScene& activeScene() const { return active_; }
    /// Scenes built so far (counts every replacement, the same scene again included).
    uint64_t scenesBuilt() const { return scenesBuilt_; }
    /// True while a scene builder runs.
    bool building() const { return buildDepth_ > 0; }
    /// Runs after every scene load, once the new scene's nodes have had OnWake and
    /// OnEnable (and before their OnStart): services that outlive scenes look at the new
    /// scene here.
    Signal<> sceneLoaded;

    // --- services ----------------------------------------------------------------------
    Clock& clock() { return clock_; }
    Scheduler& scheduler() { return scheduler_; }
    RoutineRunner& routines() { return routines_; }
    /// Adds a system; the engine does not own it and it must outlive the engine's use.
    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);

    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    int targetFrameRate() const { return targetFrameRate_; }
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    /// Delivers OnAppPause / OnAppFocus to every active behaviour, in creation order.
    void NotifyAppPause(bool paused);
    void NotifyAppFocus(bool focused);

    /// Destroys every node (persistent ones too), with their OnDisable/OnDestroy hooks.
    void DestroyAll();

private:
    friend class Node;
    friend class Behaviour;

    void RegisterBehaviour(Behaviour& b);
    void Refresh(Behaviour& b);
    void OnNodeDeactivated(Node& n);
    void QueueDestroy(Node& n);

    void MergeIncoming();
    void RunStarts();
    void RunPhysics();
    void RunFrameHooks();
    void EndOfFrame();
    void ProcessDestroys();
    void FreeDestroyed();
    /// True when no background load holds the pending load back.
    bool AdvanceAsyncLoad();
    void ForEachLive(const std::function<void(Behaviour&)>& fn);
    static constexpr float kAsyncReady = 0.9f;
    void ReplaceScene(const SceneDef& def);
    void FinishBuild(size_t firstNode);

    EngineDef def_;
    Clock clock_;
    Scheduler scheduler_;
    RoutineRunner routines_;
    SceneRegistry registry_;
    ActiveScene active_;
    uint64_t scenesBuilt_ = 0;
    std::vector<EngineSystem*> systems_;
    /// Every system, by index: one may add another while it is called (a press that
    /// enables the first physics body adds the physics system).
    template <class Fn>
    void EachSystem(Fn fn) {
        for (size_t i = 0; i < systems_.size(); ++i) {
            fn(*systems_[i]);
        }
    }

    std::vector<std::unique_ptr<Node>> nodes_;
    uint64_t nextNodeOrder_ = 1;
    std::vector<Behaviour*> incoming_; // registered since the last merge
    std::vector<Behaviour*> starters_; // not yet started
    std::vector<Behaviour*> frameTickers_;
    std::vector<Behaviour*> physicsTickers_;
    std::vector<Node*> destroyQueue_;
    bool anyFreed_ = false;
    int buildDepth_ = 0;

    const SceneDef* pendingLoad_ = nullptr;
    std::shared_ptr<AsyncLoad::State> pendingAsync_;

    int targetFrameRate_ = 60;
    bool quitRequested_ = false;
    bool droppedStepsLogged_ = false;
};

} // namespace gild
