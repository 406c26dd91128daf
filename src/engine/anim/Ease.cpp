/*
 * Clamps the fraction, then bends it with one formula per ease, each running from 0 to 1.
 */
#include "engine/anim/Ease.h"

#include <algorithm>

namespace gild {

float ApplyEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::Step:
        return t < 1.0f ? 0.0f : 1.0f;
    case Ease::EaseIn:
        return t * t;
    case Ease::EaseOut:
        return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::EaseInOut:
        return t * t * (3.0f - 2.0f * t);
    // Passes 1 before the end: at t = 0.5, u is -0.5 and the result about 1 - 0.338 + 0.425 =
    // 1.087.
    case Ease::EaseOutBack: {
        constexpr float c1 = 1.70158f;
        constexpr float c3 = c1 + 1.0f;
        const float u = t - 1.0f;
        return 1.0f + c3 * u * u * u + c1 * u * u;
    }
    }
    return t;
}

} // namespace gild
