#pragma once
// Timed routines: C++20 coroutines that run a sequence of steps with waits between them.
//
//   Routine Blink() {
//       for (;;) {
//           light->SetActive(!light->activeSelf());
//           co_await Seconds(0.5f);      // game clock: slows with the time scale
//       }
//   }
//   StartRoutine(Blink());               // the first step runs here, at once
//
// Waits: Seconds(t) (game clock; t ≤ 0 resumes next frame), NextFrame(), RealSeconds(t)
// (wall clock, ignores the time scale), Until(predicate) (checked once per frame; no wait
// when it already holds), and `co_await handle` (another routine's end). A waiting routine
// resumes in the frame's routine phase, after the delayed calls, in the order routines were
// started. It ends when its behaviour's node is deactivated or destroyed, or when stopped.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <variant>

namespace gild {

class Behaviour;
class RoutineRunner;

namespace detail {

struct WaitNextFrame {
    uint64_t afterFrame;
};
struct WaitGameTime {
    double until;
    uint64_t afterFrame;
};
struct WaitRealTime {
    double until;
    uint64_t afterFrame;
};
struct WaitPredicate {
    std::function<bool()> predicate;
};
struct RoutineState;
struct WaitRoutine {
    std::shared_ptr<RoutineState> other;
};
using Wait = std::variant<std::monostate, WaitNextFrame, WaitGameTime, WaitRealTime, WaitPredicate,
                          WaitRoutine>;

struct RoutinePromise;
using RoutineCoroutine = std::coroutine_handle<RoutinePromise>;

/// Shared by the runner and every handle: the coroutine, its wait and its fate.
struct RoutineState {
    RoutineCoroutine coroutine;
    Behaviour* owner = nullptr;
    uint64_t startOrder = 0;
    Wait wait;
    bool running = false;  // inside resume()
    bool finished = false; // returned, failed or stopped
    bool stopRequested = false;

    ~RoutineState();
    void DestroyCoroutine();
};

struct RoutinePromise {
    RoutineState* state = nullptr;

    auto get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    // Only the engine's waits can be awaited.
    template <class A>
    A&& await_transform(A&& a) {
        return std::forward<A>(a);
    }
};

/// The awaitable every wait turns into: it records the wait and suspends.
struct WaitAwaiter {
    Wait wait;
    bool ready = false;

    bool await_ready() const noexcept { return ready; }
    void await_suspend(RoutineCoroutine h) noexcept { h.promise().state->wait = std::move(wait); }
    void await_resume() const noexcept {}
};

} // namespace detail

/// The return type of a routine. Hand it to Behaviour::StartRoutine.
class Routine {
public:
    using promise_type = detail::RoutinePromise;

    Routine(Routine&& o) noexcept : coroutine_(std::exchange(o.coroutine_, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine();

private:
    friend struct detail::RoutinePromise;
    friend class RoutineRunner;
    explicit Routine(detail::RoutineCoroutine c) : coroutine_(c) {}
    detail::RoutineCoroutine coroutine_;
};

/// A started routine. Empty when the routine could not start (no behaviour).
class RoutineHandle {
public:
    RoutineHandle() = default;
    /// True once the routine has returned or was stopped (also for an empty handle).
    bool done() const { return !state_ || state_->finished; }
    explicit operator bool() const { return static_cast<bool>(state_); }

    /// Waits in another routine until this one ends.
    detail::WaitAwaiter operator co_await() const;

private:
    friend class RoutineRunner;
    explicit RoutineHandle(std::shared_ptr<detail::RoutineState> s) : state_(std::move(s)) {}
    std::shared_ptr<detail::RoutineState> state_;
};

/// Waits `seconds` of game time; ≤ 0 waits for the next frame.
detail::WaitAwaiter Seconds(double seconds);
/// Waits for the next frame.
detail::WaitAwaiter NextFrame();
/// Waits `seconds` of real (unscaled) time.
detail::WaitAwaiter RealSeconds(double seconds);
/// Waits until `predicate` holds; checked once per frame. No wait when it holds already.
detail::WaitAwaiter Until(std::function<bool()> predicate);

inline auto detail::RoutinePromise::get_return_object() {
    return Routine(RoutineCoroutine::from_promise(*this));
}

} // namespace gild
