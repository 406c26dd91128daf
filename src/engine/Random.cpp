#include "engine/Random.h"

#include <chrono>

namespace gild {

int RandomStream::Range(int lo, int hiExclusive) {
    if (hiExclusive <= lo) {
        return lo;
    }
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hiExclusive) - lo);
    // Rejection keeps every value equally likely for spans that do not divide 2^32.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t draw;
    do {
        draw = Next();
    } while (draw >= limit);
    return static_cast<int>(lo + static_cast<int64_t>(draw % span));
}

float RandomStream::Range(float lo, float hiInclusive) {
    return lo + (hiInclusive - lo) * Value();
}

float RandomStream::Value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches 1.0.
    return static_cast<float>(Next() >> 8) / 16777215.0f;
}

RandomStream& Random::Stream() {
    static RandomStream stream;
    return stream;
}

void Random::Seed(uint32_t seed) {
    Stream().Seed(seed);
}

uint32_t Random::SeedFromClock() {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    const auto seed = static_cast<uint32_t>(ticks ^ (ticks >> 32));
    Seed(seed);
    return seed;
}

} // namespace gild
