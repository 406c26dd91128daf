#pragma once
// Tween: a routine that eases a value from 0 to 1 over some seconds of game time, for
// screens that animate without an animator (fades, zooms, slides):
//
//   co_await StartRoutine(Tween(0.8f, [group](float t) { group->alpha = t; }));
//
// `apply` runs once a frame with the eased progress and last with exactly 1, so the end
// state always holds even when a frame is long.

#include "engine/Routine.h"

#include <functional>

namespace gild {

enum class Easing {
    Linear,
    Out,     ///< fast start, gentle stop
    InOut,   ///< gentle at both ends
    OutBack, ///< overshoots a little and settles (a pop)
};

/// Progress `t` (0..1) through an easing curve.
float Eased(Easing easing, float t);

Routine Tween(float seconds, std::function<void(float)> apply, Easing easing = Easing::Out);

} // namespace gild
