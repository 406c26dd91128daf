/*
 * Clamps a frame's real time to 0 to 1/3 s, then advances the real and scaled clocks.
 */
#include "engine/Clock.h"

#include <algorithm>

namespace gild {

void Clock::BeginFrame(double realDt) {
    const double capped = std::clamp(realDt, 0.0, kMaxFrameDelta);
    ++frame;
    realDelta = static_cast<float>(capped);
    delta = static_cast<float>(capped * scale);
    realNow += capped;
    now += capped * scale;
}

} // namespace gild
