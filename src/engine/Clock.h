#pragma once
// Clock: the engine's time bookkeeping for one frame. Read it through Time (Time.h).

#include <cstdint>

namespace gild {

struct Clock {
    static constexpr float kFixedDelta = 0.02f;
    static constexpr double kMaxFrameDelta = 1.0 / 3.0;

    double now = 0;     // game clock: scaled seconds since start
    double realNow = 0; // unscaled seconds since start
    float delta = 0;    // scaled duration of this frame
    float realDelta = 0;
    float scale = 1;
    uint64_t frame = 0; // 1 during the first frame
    double accumulator = 0;
    bool inPhysicsStep = false;

    /// Step 1 of a frame: advances both clocks by `realDt` (capped at 1/3 s).
    void BeginFrame(double realDt);
};

} // namespace gild
