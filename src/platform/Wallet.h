#pragma once
// Wallet arithmetic: balances are 32-bit integers in the store, and a change that would
// pass the 32-bit range stops at its end instead of wrapping around.

#include <cstdint>

namespace gild {

class Wallet {
public:
    /// balance + amount, held to [INT32_MIN, INT32_MAX].
    static int32_t Add(int32_t balance, int64_t amount);
};

} // namespace gild
