#pragma once
// The kit's duration text: a number of seconds as its two largest units, "1D 1H",
// "2H 5M", "1M 0S" or "59S". Both the TIME display of VexaNumber and
// VexaUtil::SecToString write it.

#include <cstdint>
#include <string>

namespace Vexa {

/// From a day up: days "D " hours "H"; from an hour: hours "H " minutes "M"; from a
/// minute: minutes "M " seconds "S"; below: seconds "S". Plain decimal numbers; a negative
/// count is below a minute and shows as it is ("-5S").
std::string DurationText(int32_t seconds);

/// A display value as whole seconds: truncated toward zero; not a number, the infinities
/// and values outside the 32-bit range give INT32_MIN, as an x86 conversion does (in C++
/// such a conversion would be undefined), so infinity shows as "-2147483648S".
int32_t WholeSeconds(double value);

} // namespace Vexa
