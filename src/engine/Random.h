#pragma once
// The engine-wide uniform random generator.
//
// One generator serves the whole game. It is seeded from the clock at start-up, or from
// `--seed N` and by tests, so a seeded run draws the same numbers every time. Use it from
// the main thread only; a tool that needs independent streams makes its own RandomStream.

#include <cstdint>
#include <random> // for callers that pair the stream with the standard library

namespace gild {

/// MT19937, the 32-bit Mersenne Twister, word for word as std::mt19937 (same seeding,
/// recurrence and tempering), with its state in 32-bit words so a refill of the 624 words
/// runs in a few wide loops.
class Mt19937 {
public:
    explicit Mt19937(uint32_t seed = 5489u) { Seed(seed); }
    void Seed(uint32_t seed);
    uint32_t operator()() {
        if (index_ >= kN) {
            Refill();
        }
        uint32_t y = state_[index_++];
        y ^= y >> 11;
        y ^= (y << 7) & 0x9d2c5680u;
        y ^= (y << 15) & 0xefc60000u;
        return y ^ (y >> 18);
    }

private:
    static constexpr int kN = 624;
    static constexpr int kM = 397;
    void Refill();
    uint32_t state_[kN];
    int index_ = kN;
};

/// A seeded stream of uniform numbers; the draws are defined here, not by the standard
/// library's distributions, so a seed gives the same numbers on every platform.
class RandomStream {
public:
    explicit RandomStream(uint32_t seed = 5489u) : engine_(seed) {}

    void Seed(uint32_t seed) { engine_.Seed(seed); }

    /// An integer in [lo, hiExclusive); lo when the range is empty.
    int Range(int lo, int hiExclusive);
    /// A float in [lo, hiInclusive]; both ends can be drawn.
    float Range(float lo, float hiInclusive);
    /// A float in [0, 1], both ends included.
    float Value();
    /// The next raw 32-bit draw.
    uint32_t Next() { return engine_(); }

private:
    Mt19937 engine_;
};

/// The engine-wide generator.
class Random {
public:
    static void Seed(uint32_t seed);
    /// Seeds from the clock and returns the seed used (logged at start-up).
    static uint32_t SeedFromClock();

    static int Range(int lo, int hiExclusive) { return Stream().Range(lo, hiExclusive); }
    static float Range(float lo, float hiInclusive) { return Stream().Range(lo, hiInclusive); }
    static float Value() { return Stream().Value(); }

    static RandomStream& Stream();
};

} // namespace gild
