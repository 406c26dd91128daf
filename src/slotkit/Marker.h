#pragma once
// The on-screen badge that numbers one pay line.

#include "slotkit/Line.h"
#include "slotkit/MarkerBadge.h"

#include <cstdint>

namespace Vexa {

class Marker {
public:
    /// Binds the badge of line `index`: tints it with the line's colour and writes
    /// index + 1 into its text. `badge` must outlive the marker; null is refused (logged)
    /// and leaves a marker without a badge.
    Marker(int32_t index, const Line& line, MarkerBadge* badge);

    MarkerBadge* go = nullptr; ///< the badge instance
    int32_t index = 0;         ///< line index, 0-based
};

} // namespace Vexa
