#pragma once
// Behaviour: game logic attached to a node.
//
// Lifecycle, in the order the engine calls the hooks:
//   OnWake()      once, when the node is first active in the hierarchy: at the end of its
//                 scene's build, when added to an active node, or at its first activation.
//                 Other nodes may still be half-built here; do not look them up.
//   OnEnable()    after OnWake, and whenever the behaviour becomes active and enabled.
//   OnStart()     once, at the beginning of the first frame in which it is enabled, before
//                 its first OnPhysicsStep or OnFrame. The whole scene is built: look up
//                 other nodes here.
//   OnPhysicsStep() every fixed step (0.02 s of game time); OnFrame() once per frame.
//   OnDisable()   whenever it stops being active and enabled (also before OnDestroy).
//   OnDestroy()   when its node or scene is destroyed, if it ever woke.
// Within one phase, hooks run in node creation order (then behaviour order on the node).
// Only behaviours that override OnFrame / OnPhysicsStep are ticked.
//
// Delayed calls (CallLater, CallRepeating) run on the game clock: they slow down with the
// time scale, stop at 0, still fire while the node is inactive, and end with the
// behaviour. Routines (StartRoutine) end when the node is deactivated or destroyed.

#include "engine/CallKey.h"
#include "engine/Routine.h"

#include <functional>
#include <memory>

namespace gild {

class Node;
struct Contact2D;
struct Collision2D;
struct Contact3D;
struct Collision3D;
struct PointerEvent;
class Gui;

using CallId = uint64_t;

namespace detail {
void MarkTicks(Behaviour& b, bool frame, bool physics, bool pointer);
}

class Behaviour {
public:
    Behaviour() = default;
    virtual ~Behaviour();
    Behaviour(const Behaviour&) = delete;
    Behaviour& operator=(const Behaviour&) = delete;

    Node& node() const { return *node_; }
    /// The behaviour's own switch (true by default); its node must also be active.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled, node active in the hierarchy, and not being destroyed.
    bool isActiveAndEnabled() const;
    /// Creation order: the node's, then the behaviour's place on its node.
    uint64_t order() const { return order_; }

    // --- lifecycle hooks ---------------------------------------------------------------
    virtual void OnWake() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnPhysicsStep() {}
    virtual void OnFrame() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// Window minimised or restored; also OnAppPause(true) at quit.
    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnAppFocus(bool /*focused*/) {}

    // --- contact hooks (after each physics step) ---------------------------------------
    virtual void OnTriggerEnter(const Contact2D&) {}
    virtual void OnTriggerStay(const Contact2D&) {}
    virtual void OnTriggerExit(const Contact2D&) {}
    virtual void OnCollisionEnter(const Collision2D&) {}
    virtual void OnCollisionExit(const Collision2D&) {}
    virtual void OnTriggerStay3D(const Contact3D&) {}
    virtual void OnCollisionEnter3D(const Collision3D&) {}
    virtual void OnCollisionExit3D(const Collision3D&) {}

    // --- pointer hooks (on the node's collider or UI rectangle) ------------------------
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerDrag(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}

    /// The immediate-mode drawing layer, during rendering.
    virtual void OnDrawGui(Gui&) {}

    // --- delayed calls -----------------------------------------------------------------
    /// Runs `op` on this behaviour after `seconds` of game time. With 0 it runs in the
    /// coming call phase: this frame's when scheduled before it (in OnFrame, say), the next
    /// frame's when scheduled while the calls run. T is this behaviour's class or a base.
    template <class T>
    CallId CallLater(void (T::*op)(), float seconds) {
        return Schedule(MakeCallKey(op), Bind(op), seconds, -1.0f);
    }
    /// Runs `op` after `delay`, then every `period` seconds (period ≤ 0: every frame).
    template <class T>
    CallId CallRepeating(void (T::*op)(), float delay, float period) {
        return Schedule(MakeCallKey(op), Bind(op), delay, period > 0 ? period : 0.0f);
    }
    /// Runs a function after `seconds`; cancel it with CancelCall(id) or CancelCalls().
    CallId CallLater(std::function<void()> fn, float seconds) {
        return Schedule(CallKey{}, std::move(fn), seconds, -1.0f);
    }
    /// Cancels every pending delayed and repeating call of this behaviour.
    void CancelCalls();
    template <class T>
    void CancelCall(void (T::*op)()) {
        CancelByKey(MakeCallKey(op));
    }
    void CancelCall(CallId id);
    template <class T>
    bool IsCallPending(void (T::*op)()) const {
        return IsKeyPending(MakeCallKey(op));
    }
    /// True when any call of this behaviour is pending.
    bool IsCallPending() const;

    // --- routines ----------------------------------------------------------------------
    /// Starts a routine: its first step runs now, before this returns.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

private:
    friend class Engine;
    friend class Node;
    friend void detail::MarkTicks(Behaviour&, bool, bool, bool);

    template <class T>
    std::function<void()> Bind(void (T::*op)()) {
        static_assert(std::is_base_of_v<Behaviour, T>,
                      "delayed calls take a behaviour's operation");
        T* self = dynamic_cast<T*>(this);
        if (!self) {
            ReportWrongClass();
            return {};
        }
        return [self, op] { (self->*op)(); };
    }
    CallId Schedule(CallKey key, std::function<void()> fn, float delay, float period);
    void CancelByKey(const CallKey& key);
    bool IsKeyPending(const CallKey& key) const;
    void ReportWrongClass() const;

    Node* node_ = nullptr;
    uint64_t order_ = 0; // (node order, index on node), packed by the engine
    bool enabled_ = true;
    bool woken_ = false;
    bool live_ = false; // OnEnable delivered and not yet matched by OnDisable
    bool started_ = false;
    bool dead_ = false;
    bool ticksFrame_ = false;
    bool ticksPhysics_ = false;
    bool handlesPointer_ = false;
    std::shared_ptr<const void> life_ = std::make_shared<char>(0);

public:
    /// True when the class overrides a pointer hook (so pointer events stop at its node).
    bool handlesPointer() const { return handlesPointer_; }
    /// Expires when the behaviour is destroyed (signals use it to drop listeners).
    std::weak_ptr<const void> lifeToken() const { return life_; }
};

} // namespace gild
