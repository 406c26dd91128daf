/*
 * Applies the eased progress, waits a frame and adds its time; a duration of zero goes straight to
 * the final 1.
 */
#include "shell/Tween.h"

#include "engine/Time.h"

namespace gild {

Routine Tween(float seconds, std::function<void(float)> apply, Ease ease) {
    float elapsed = 0;
    while (elapsed < seconds) {
        apply(ApplyEase(ease, elapsed / seconds));
        co_await NextFrame();
        elapsed += Time::Delta();
    }
    apply(1.0f);
}

} // namespace gild
