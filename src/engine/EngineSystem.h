#pragma once
// EngineSystem: a service that plugs into fixed points of the frame (input, physics
// worlds, pointer routing, rendering, end-of-frame work such as committing saved state).
// Systems run in the order they were added. The frame order is documented in Engine.h.

namespace gild {

class Node;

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
};

} // namespace gild
