/*
 * Turns a count of seconds into short text by peeling off days, hours and minutes with division,
 * then printing the units chosen by the size of the full count.
 */
#include "slotkit/DurationText.h"

#include <cmath>
#include <limits>

namespace Vexa {

std::string DurationText(int32_t s) {
    constexpr int32_t kDay = 86400;
    constexpr int32_t kHour = 3600;
    constexpr int32_t kMinute = 60;
    const int32_t d = s / kDay;
    // A count below a day, negative ones included, passes through unreduced: 7500 gives h 2, r 300
    // and m 5, so "2H 5M", while -5 reaches sec as -5.
    int32_t r = s >= kDay ? s % kDay : s;
    const int32_t h = r / kHour;
    if (r >= kHour) {
        r %= kHour;
    }
    const int32_t m = r / kMinute;
    const int32_t sec = r >= kMinute ? r % kMinute : r;
    if (s >= kDay) {
        return std::to_string(d) + "D " + std::to_string(h) + "H";
    }
    if (s >= kHour) {
        return std::to_string(h) + "H " + std::to_string(m) + "M";
    }
    if (s >= kMinute) {
        return std::to_string(m) + "M " + std::to_string(sec) + "S";
    }
    return std::to_string(sec) + "S";
}

int32_t WholeSeconds(double value) {
    // Only values that truncate into the range convert; everything else would be
    // undefined behaviour in C++.
    if (!(value > -2147483649.0 && value < 2147483648.0)) {
        // NaN fails both comparisons, so the negated test brings it here too.
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(std::trunc(value));
}

} // namespace Vexa
