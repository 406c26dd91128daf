#pragma once
// The kit's "pop" animation: a scale pulse from a start scale up to a peak and back down
// to an end scale, in fixed steps of 0.03 s of game time (not the measured frame time).
//
// Every step adds unit x 0.03 to a running scale s, where
//   unit = (peak + (peak - end) - start) / time,
// and shows s until it passes the peak, then the peak minus the overshoot (a mirror back
// down). Once more than `time` has passed the end scale is shown and the pulse is over.
// With the dialogs' values (1, 1.1, 1, 0.1 s) the shown scales are 1, 1.06, 1.08, 1.02, 1.
//
// Start the routine on the component that plays it: StartRoutine(ImageScalePulse(...)).

#include "engine/Routine.h"
#include "engine/render/Color.h"

namespace gild {
class Image;
class Node;
} // namespace gild

namespace Vexa {

struct PulseShape {
    float start = 1.0f; ///< scale shown first
    float peak = 1.1f;  ///< highest scale
    float end = 1.0f;   ///< scale shown last
    float time = 0.1f;  ///< seconds of the pulse; 0 or less shows start, then end
    float delay = 0.0f; ///< seconds before it starts; 0.01 or less starts at once
};

/// Sets `image`'s colour to `color` when the pulse starts and pulses its node's scale on
/// all three axes. Ends early, touching nothing more, once the image is destroyed.
gild::Routine ImageScalePulse(gild::Image* image, gild::Color color, PulseShape shape);

/// Pulses `node`'s scale on all three axes. Ends early once the node is destroyed.
gild::Routine NodeScalePulse(gild::Node* node, PulseShape shape);

} // namespace Vexa
