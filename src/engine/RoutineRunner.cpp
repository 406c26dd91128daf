/*
 * Drives started routines: Start runs the first step, and ResumeDue resumes each one whose
 * recorded wait is over. Resume clears the wait, and the coroutine records its next one when it
 * suspends again. Finished routines stay in routines_ until the end of a ResumeDue pass, so
 * indices hold while routines run.
 */
#include "engine/RoutineRunner.h"

#include "engine/Clock.h"
#include "engine/Log.h"

#include <algorithm>

namespace gild {

using detail::RoutineState;

RoutineRunner::~RoutineRunner() {
    for (auto& s : routines_) {
        // Handles can outlive the runner, so they must read the routine as done.
        s->finished = true;
        s->DestroyCoroutine();
    }
}

RoutineHandle RoutineRunner::Start(Behaviour* owner, Routine routine) {
    if (!routine.coroutine_) {
        Log::Error("StartRoutine was given a routine that was already started");
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    // Taking the coroutine out of the Routine keeps its destructor from destroying the frame that
    // the state now owns.
    state->coroutine = std::exchange(routine.coroutine_, {});
    state->coroutine.promise().state = state.get();
    state->owner = owner;
    state->startOrder = nextOrder_++;
    routines_.push_back(state);
    Resume(*state);
    return RoutineHandle(state);
}

void RoutineRunner::Resume(RoutineState& s) {
    // Cleared first because the coroutine writes its next wait from inside resume(); clearing it
    // afterwards would lose that wait.
    s.wait = std::monostate{};
    s.running = true;
    s.coroutine.resume();
    s.running = false;
    if (s.coroutine.done() || s.stopRequested) {
        Finish(s);
    }
}

void RoutineRunner::Finish(RoutineState& s) {
    s.finished = true;
    s.wait = std::monostate{};
    s.DestroyCoroutine();
    anyFinished_ = true;
}

void RoutineRunner::Stop(const RoutineHandle& handle) {
    if (!handle.state_ || handle.state_->finished) {
        return;
    }
    RoutineState& s = *handle.state_;
    if (s.running) {
        // A coroutine may only be destroyed while suspended, so a routine that stops itself runs
        // on to its next suspension, where Resume finishes it.
        s.stopRequested = true; // it ends when it next suspends
    } else {
        Finish(s);
    }
}

void RoutineRunner::StopOwner(const Behaviour* owner) {
    for (auto& s : routines_) {
        if (s->owner == owner && !s->finished) {
            Stop(RoutineHandle(s));
        }
    }
}

bool RoutineRunner::WaitOver(const RoutineState& s) const {
    struct Visitor {
        const Clock& c;
        bool operator()(const std::monostate&) const { return true; }
        bool operator()(const detail::WaitNextFrame& w) const { return c.frame > w.afterFrame; }
        bool operator()(const detail::WaitGameTime& w) const {
            return c.frame > w.afterFrame && c.Reached(w.until);
        }
        bool operator()(const detail::WaitRealTime& w) const {
            return c.frame > w.afterFrame && c.realNow + Clock::kDueSlack >= w.until;
        }
        bool operator()(const detail::WaitPredicate& w) const { return w.predicate(); }
        bool operator()(const detail::WaitRoutine& w) const {
            // finished is also set for stopped and failed routines, so waiting on one of those
            // ends too.
            return !w.other || w.other->finished;
        }
    };
    return std::visit(Visitor{clock_}, s.wait);
}

void RoutineRunner::ResumeDue() {
    // Routines started while this runs have had their first step; they wait for the next
    // frame's pass.
    const size_t count = routines_.size();
    // Indexing survives a push_back from a routine that starts another. A routine waiting on an
    // earlier one resumes in the same pass that finishes it; waiting on a later one, it resumes in
    // the next pass.
    for (size_t i = 0; i < count; ++i) {
        auto s = routines_[i]; // keeps the state alive if the routine stops itself
        if (s->finished || s->running || !WaitOver(*s)) {
            continue;
        }
        Resume(*s);
    }
    if (anyFinished_) {
        std::erase_if(routines_, [](const auto& s) { return s->finished; });
        anyFinished_ = false;
    }
}

size_t RoutineRunner::active() const {
    // Stopped routines can linger in the list until the next pass, so they are left out of the
    // count.
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(),
                                             [](const auto& s) { return !s->finished; }));
}

} // namespace gild
