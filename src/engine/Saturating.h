#pragma once
// Counters that stop at their type's limits instead of wrapping (a level, a spin count, a
// day index read back from an edited save), the way the wallets stop at their top.
//
//   level = SaturatingAdd(level, 1); // INT32_MAX stays INT32_MAX

#include <limits>
#include <type_traits>

namespace gild {

/// a + b, or the type's top (bottom) when the sum would pass it.
template <typename T>
constexpr T SaturatingAdd(T a, T b) {
    static_assert(std::is_integral_v<T>);
    T sum{};
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    }
    return sum;
}

} // namespace gild
