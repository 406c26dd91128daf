#pragma once
// Tween: a routine that eases a value from 0 to 1 over some seconds of game time, for
// screens that animate without an animator (fades, zooms, slides):
//
//   co_await StartRoutine(Tween(0.8f, [group](float t) { group->alpha = t; }));
//
// `apply` runs once a frame with the eased progress and last with exactly 1, so the end
// state always holds even when a frame is long.

#include "engine/Routine.h"
#include "engine/anim/Ease.h"

#include <functional>

namespace gild {

/// `ease` shapes the progress (see engine/anim/Ease.h).
Routine Tween(float seconds, std::function<void(float)> apply, Ease ease = Ease::EaseOut);

} // namespace gild
