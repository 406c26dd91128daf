/*
 * Builds the awaiters that routines suspend on and cleans up their coroutine frames. A co_await
 * moves the awaiter's wait into the shared RoutineState, unless the awaiter is ready at once. An
 * unstarted Routine destroys its own frame; a started one is destroyed through its state.
 */
#include "engine/Routine.h"

#include "engine/Engine.h"
#include "engine/Log.h"

#include <exception>

namespace gild {
namespace detail {

RoutineState::~RoutineState() {
    DestroyCoroutine();
}

void RoutineState::DestroyCoroutine() {
    if (coroutine) {
        coroutine.promise().state = nullptr;
        coroutine.destroy();
        coroutine = {};
    }
}

void RoutinePromise::unhandled_exception() {
    // Returning normally after the log lets the coroutine reach its final suspend, so the runner
    // sees it as done.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("a routine failed and was ended: {}", e.what());
    } catch (...) {
        Log::Error("a routine failed and was ended by an unknown exception");
    }
}

} // namespace detail

Routine::~Routine() {
    if (coroutine_) {
        coroutine_.destroy(); // never started
    }
}

detail::WaitAwaiter RoutineHandle::operator co_await() const {
    detail::WaitAwaiter a{detail::WaitRoutine{state_}};
    a.ready = done();
    return a;
}

namespace {
const Clock& RunningClock() {
    return Engine::Current().clock();
}
} // namespace

detail::WaitAwaiter Seconds(double seconds) {
    const Clock& c = RunningClock();
    // The frame number makes even Seconds(0) wait: set in frame 100, it can end in frame 101 at
    // the earliest.
    return {detail::WaitGameTime{c.now + seconds, c.frame}};
}

detail::WaitAwaiter NextFrame() {
    return {detail::WaitNextFrame{RunningClock().frame}};
}

detail::WaitAwaiter RealSeconds(double seconds) {
    const Clock& c = RunningClock();
    return {detail::WaitRealTime{c.realNow + seconds, c.frame}};
}

detail::WaitAwaiter Until(std::function<bool()> predicate) {
    detail::WaitAwaiter a{detail::WaitPredicate{std::move(predicate)}};
    const auto& p = std::get<detail::WaitPredicate>(a.wait).predicate;
    // An empty predicate counts as holding, so the runner never calls an empty std::function,
    // which would throw.
    a.ready = !p || p();
    return a;
}

} // namespace gild
