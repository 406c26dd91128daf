#pragma once
// Clock: the engine's time bookkeeping for one frame. Read it through Time (Time.h).

#include <cstdint>

namespace gild {

struct Clock {
    static constexpr float kFixedDelta = 0.02f;
    static constexpr double kMaxFrameDelta = 1.0 / 3.0;
    /// A due time counts as reached this close before it. Waits are often given as floats
    /// (0.1f is 0.10000000149), and frame times add up with rounding: without the slack a
    /// 0.1 s wait at 0.02 s frames would end one frame late. Far below any frame time.
    static constexpr double kDueSlack = 1e-5;

    /// True when the game clock has reached `due` (within kDueSlack).
    bool Reached(double due) const { return now + kDueSlack >= due; }

    double now = 0;     // game clock: scaled seconds since start
    double realNow = 0; // unscaled seconds since start
    float delta = 0;    // scaled duration of this frame
    float realDelta = 0;
    float scale = 1;
    int holds = 0;      // game time stands still while above 0 (Time::Hold)
    uint64_t frame = 0; // 1 during the first frame
    double accumulator = 0;
    bool inPhysicsStep = false;

    /// Step 1 of a frame: advances both clocks by `realDt` (capped at 1/3 s).
    void BeginFrame(double realDt);
};

} // namespace gild
