/*
 * Passes a behaviour's delayed calls and routines on to the engine reached through its node, and
 * keeps its enabled switch. Calls and routines are registered with this behaviour as owner, so
 * CancelCalls and StopAllRoutines can end its own without touching those of others. Without a
 * node, calls and routines are refused and cancelling does nothing, so the behaviour must be
 * attached before it schedules work.
 */
#include "engine/Behaviour.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Signal.h"

#include <typeinfo>

namespace gild {

Behaviour::~Behaviour() = default;

std::weak_ptr<const void> LifeTokenOf(const Behaviour& b) {
    return b.lifeToken();
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // The flag changes first so that Refresh sees the new state; a behaviour without a node just
    // keeps the flag.
    if (node_) {
        node_->engine().Refresh(*this);
    }
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && !dead_ && node_ && node_->activeInHierarchy();
}

CallId Behaviour::Schedule(CallKey key, std::function<void()> fn, float delay, float period) {
    if (!fn || dead_ || !node_ || node_->destroyPending()) {
        return 0;
    }
    Engine& e = node_->engine();
    // The scheduler takes an absolute time: at clock 12 a delay of 1 is due at 13. A period of -1
    // means once, 0 every frame.
    return e.scheduler().Schedule(this, key, std::move(fn), e.clock().now + delay, period);
}

void Behaviour::CancelCalls() {
    if (node_) {
        node_->engine().scheduler().CancelOwner(this);
    }
}

void Behaviour::CancelByKey(const CallKey& key) {
    if (node_) {
        node_->engine().scheduler().CancelKey(this, key);
    }
}

void Behaviour::CancelCall(CallId id) {
    if (node_) {
        node_->engine().scheduler().Cancel(id);
    }
}

bool Behaviour::IsKeyPending(const CallKey& key) const {
    return node_ && node_->engine().scheduler().IsPending(this, &key);
}

bool Behaviour::IsCallPending() const {
    return node_ && node_->engine().scheduler().IsPending(this, nullptr);
}

void Behaviour::ReportWrongClass() const {
    Log::Error("a delayed call names an operation of a class that {} is not", typeid(*this).name());
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (dead_ || !node_ || !node_->activeInHierarchy()) {
        // An inactive node cannot run routines; the routine is dropped unstarted.
        Log::Warn("StartRoutine on inactive node '{}' ignored", node_ ? node_->Path() : "?");
        return {};
    }
    return node_->engine().routines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    if (node_) {
        node_->engine().routines().Stop(handle);
    }
}

void Behaviour::StopAllRoutines() {
    if (node_) {
        node_->engine().routines().StopOwner(this);
    }
}

} // namespace gild
