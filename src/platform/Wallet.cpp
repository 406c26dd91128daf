#include "platform/Wallet.h"

#include <algorithm>
#include <limits>

namespace gild {

int32_t Wallet::Add(int32_t balance, int64_t amount) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min();
    constexpr int64_t hi = std::numeric_limits<int32_t>::max();
    // amount is clamped first so the sum itself cannot overflow 64 bits.
    const int64_t step = std::clamp<int64_t>(amount, lo - hi, hi - lo);
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{balance} + step, lo, hi));
}

} // namespace gild
