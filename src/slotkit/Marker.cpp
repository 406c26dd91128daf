/*
 * Applies a line's colour and number to its badge once, at construction.
 */
#include "slotkit/Marker.h"

#include "engine/Log.h"

#include <string>

namespace Vexa {

Marker::Marker(int32_t index, const Line& line, MarkerBadge* badge) : go(badge), index(index) {
    if (!GILD_ASSERT(badge != nullptr, "line badge is missing")) {
        return;
    }
    badge->SetImageColor(line.color);
    // Widened to 64 bits so that adding 1 to the largest int32 cannot overflow.
    badge->SetText(std::to_string(static_cast<int64_t>(index) + 1));
}

} // namespace Vexa
