/*
 * Turns gold amounts and progress fractions into display text.
 */
#include "casino/CasinoFormat.h"

#include "engine/NumberFormat.h"

#include <algorithm>
#include <cmath>

namespace gild {

std::string FormatGold(int64_t amount) {
    return FormatNumber(amount, "#,##0");
}

std::string FormatPercent(float fraction) {
    // Catches NaN, which clamp would pass on to lround; infinity also shows 0%, not 100%.
    if (!std::isfinite(fraction)) {
        fraction = 0;
    }
    const float clamped = std::clamp(fraction, 0.0f, 1.0f);
    return std::to_string(static_cast<int>(std::lround(clamped * 100.0f))) + "%";
}

} // namespace gild
