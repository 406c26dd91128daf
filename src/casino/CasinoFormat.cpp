#include "casino/CasinoFormat.h"

#include <algorithm>
#include <cmath>

namespace gild {

std::string FormatGold(int64_t amount) {
    const bool negative = amount < 0;
    // Work on the magnitude as unsigned, so the smallest int64 has one too.
    uint64_t magnitude =
        negative ? 0 - static_cast<uint64_t>(amount) : static_cast<uint64_t>(amount);
    std::string digits = std::to_string(magnitude);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out += ',';
        }
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

std::string FormatPercent(float fraction) {
    if (!std::isfinite(fraction)) {
        fraction = 0;
    }
    const float clamped = std::clamp(fraction, 0.0f, 1.0f);
    return std::to_string(static_cast<int>(std::lround(clamped * 100.0f))) + "%";
}

} // namespace gild
