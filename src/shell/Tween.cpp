#include "shell/Tween.h"

#include "engine/Time.h"

#include <algorithm>

namespace gild {

float Eased(Easing easing, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (easing) {
    case Easing::Linear:
        return t;
    case Easing::Out:
        return 1.0f - (1.0f - t) * (1.0f - t);
    case Easing::InOut:
        return t * t * (3.0f - 2.0f * t);
    case Easing::OutBack: {
        constexpr float c1 = 1.70158f;
        constexpr float c3 = c1 + 1.0f;
        const float u = t - 1.0f;
        return 1.0f + c3 * u * u * u + c1 * u * u;
    }
    }
    return t;
}

Routine Tween(float seconds, std::function<void(float)> apply, Easing easing) {
    float elapsed = 0;
    while (elapsed < seconds) {
        apply(Eased(easing, elapsed / seconds));
        co_await NextFrame();
        elapsed += Time::Delta();
    }
    apply(1.0f);
}

} // namespace gild
