#include "engine/Random.h"

#include <chrono>

namespace gild {

void Mt19937::Seed(uint32_t seed) {
    state_[0] = seed;
    for (int i = 1; i < kN; ++i) {
        const uint32_t prev = state_[i - 1];
        state_[i] = 1812433253u * (prev ^ (prev >> 30)) + static_cast<uint32_t>(i);
    }
    index_ = kN;
}

void Mt19937::Refill() {
    // Word i mixes the top bit of word i with the low bits of word i + 1, then takes word
    // i + M (wrapping); split where i + 1 and i + M wrap so each loop reads straight on.
    auto twist = [](uint32_t upper, uint32_t lower, uint32_t far) {
        const uint32_t y = (upper & 0x80000000u) | (lower & 0x7fffffffu);
        return far ^ (y >> 1) ^ ((0u - (y & 1u)) & 0x9908b0dfu);
    };
    int i = 0;
    for (; i < kN - kM; ++i) {
        state_[i] = twist(state_[i], state_[i + 1], state_[i + kM]);
    }
    for (; i < kN - 1; ++i) {
        state_[i] = twist(state_[i], state_[i + 1], state_[i + kM - kN]);
    }
    state_[kN - 1] = twist(state_[kN - 1], state_[0], state_[kM - 1]);
    index_ = 0;
}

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
