#pragma once
// How the casino writes numbers for players.

#include <cstdint>
#include <string>

namespace gild {

/// An amount with thousands separators: 1234567 -> "1,234,567", -29850 -> "-29,850".
std::string FormatGold(int64_t amount);

/// The loader's progress text: a fraction 0..1 as a whole percent, "50%".
std::string FormatPercent(float fraction);

} // namespace gild
