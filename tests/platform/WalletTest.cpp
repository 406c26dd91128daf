// Wallet arithmetic stops at the ends of the 32-bit range instead of wrapping.

#include <platform/Wallet.h>

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

namespace gild {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kHuge = std::numeric_limits<int64_t>::max();
constexpr int64_t kHugeNegative = std::numeric_limits<int64_t>::min();

// The amount is wider than the balance, so a single win or loss can exceed the whole balance range
// and Add has to clamp the result to int32_t.
struct AddCase {
    const char* what;
    int32_t balance;
    int64_t amount;
    int32_t expected;
};

// The last row is exact rather than clamped: kMax - kMin is 4294967295, and added to -2147483648
// it gives 2147483647. The difference is taken in 64 bits because it does not fit in int32_t.
TEST(WalletTest, AddSaturatesAtThe32BitRange) {
    const AddCase cases[] = {
        {"ordinary win", 10000000, 50000, 10050000},
        {"ordinary bet", 100, -40, 60},
        {"bet down to zero", 40, -40, 0},
        {"into the negative", 0, -5, -5},
        {"exactly to the top", kMax - 1, 1, kMax},
        {"INT32_MAX + 1", kMax, 1, kMax},
        {"INT32_MIN - 1", kMin, -1, kMin},
        {"huge int64 win", 0, kHuge, kMax},
        {"huge int64 loss", 0, kHugeNegative, kMin},
        {"huge win on a negative balance", kMin, kHuge, kMax},
        {"huge loss on the top balance", kMax, kHugeNegative, kMin},
        {"from the bottom to the top", kMin, int64_t{kMax} - kMin, kMax},
    };
    for (const AddCase& c : cases) {
        EXPECT_EQ(Wallet::Add(c.balance, c.amount), c.expected) << c.what;
    }
}

} // namespace
} // namespace gild
