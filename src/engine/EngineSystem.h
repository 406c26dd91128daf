#pragma once
// EngineSystem: a service that plugs into fixed points of the frame (input, physics
// worlds, pointer routing, rendering, end-of-frame work such as committing saved state).
// Systems run in the order they were added. The frame order is documented in Engine.h.

namespace gild {

class Node;
struct SceneDef;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Step 2: poll devices, update what is pressed this frame.
    virtual void PollInput() {}
    /// Step 4, once per fixed step after every OnPhysicsStep: advance a physics world.
    virtual void StepWorld(float /*fixedDelta*/) {}
    /// Step 4, after every system's StepWorld: deliver the contact hooks of that step.
    virtual void DispatchContacts() {}
    /// Step 5: pointer hooks and UI events.
    virtual void DispatchPointer() {}
    /// Step 8: draw.
    virtual void Render() {}
    /// Step 9, after destroys and scene loads.
    virtual void EndFrame() {}
    /// A node is about to be freed (its behaviours have had OnDestroy).
    virtual void OnNodeDestroyed(Node& /*node*/) {}
    /// A scene was asked for (a load request, or a hint that it comes next): a system may
    /// start preparing what the scene needs on other threads.
    virtual void SceneRequested(const SceneDef& /*scene*/) {}
    /// The scene is about to be built (the old one is still up): a system finishes what
    /// SceneRequested began, so that building the scene finds it ready.
    virtual void BeforeSceneBuild(const SceneDef& /*scene*/) {}
};

} // namespace gild
