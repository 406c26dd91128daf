#pragma once
// RoutineRunner: keeps the started routines in start order and resumes those whose wait
// has ended. Game code uses Behaviour::StartRoutine and the waits of Routine.h.

#include "engine/Routine.h"

#include <memory>
#include <vector>

namespace gild {

class Behaviour;
struct Clock;

class RoutineRunner {
public:
    explicit RoutineRunner(const Clock& clock) : clock_(clock) {}
    ~RoutineRunner();

    /// Registers the routine and runs its first step at once.
    RoutineHandle Start(Behaviour* owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopOwner(const Behaviour* owner);
    /// Step 7: resumes, in start order, every routine whose wait has ended.
    void ResumeDue();
    /// Routines running or waiting.
    size_t active() const;

    /// Used by the waits: the clock the routines run on.
    const Clock& clock() const { return clock_; }

private:
    void Resume(detail::RoutineState& s);
    void Finish(detail::RoutineState& s);
    bool WaitOver(const detail::RoutineState& s) const;

    const Clock& clock_;
    std::vector<std::shared_ptr<detail::RoutineState>> routines_;
    uint64_t nextOrder_ = 1;
    bool anyFinished_ = false;
};

} // namespace gild
