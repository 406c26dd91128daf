/*
 * Turns one real frame duration into clock steps: 2 s at scale 0.5 adds 1/3 s real, 1/6 s game.
 */
#include "engine/Clock.h"

#include <algorithm>

namespace gild {

void Clock::BeginFrame(double realDt) {
    const double capped = std::clamp(realDt, 0.0, kMaxFrameDelta);
    ++frame;
    realDelta = static_cast<float>(capped);
    const double s = holds > 0 ? 0.0 : scale;
    delta = static_cast<float>(capped * s);
    realNow += capped;
    now += capped * s;
}

} // namespace gild
