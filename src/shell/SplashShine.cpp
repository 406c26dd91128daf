/*
 * Each time it is enabled, plays one 2.8-second routine that drives the splash's opacity, glow
 * size and sweep position from a single linear progress value.
 */
#include "shell/SplashShine.h"

#include "engine/Node.h"
#include "engine/ui/Canvas.h"
#include "shell/Tween.h"

namespace gild {

void SplashShine::OnEnable() {
    StartRoutine(Play());
}

Routine SplashShine::Play() {
    co_await StartRoutine(Tween(
        2.8f,
        [this](float t) {
            // Up fast, then a long fade.
            if (group) {
                // Peaks at t = 0.15, about 0.42 s in, then falls evenly: t = 0.575 gives 0.5.
                group->alpha = t < 0.15f ? t / 0.15f : 1.0f - (t - 0.15f) / 0.85f;
            }
            if (bloom) {
                const float s = 0.7f + 0.6f * t;
                bloom->localScale = {s, s, 1};
            }
            if (sweep) {
                sweep->localPosition.x = -900.0f + 1800.0f * t;
            }
        },
        Ease::Linear));
    if (group) {
        group->alpha = 0;
    }
}

} // namespace gild
