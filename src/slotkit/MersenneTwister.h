#pragma once
// The 32-bit Mersenne Twister MT19937 as published by its authors (the 2002 reference with
// init_by_array): the same seeding multipliers, recurrence and tempering, so a seed gives
// the reference output word for word.
//
// The generator state (624 words and the index mti) is shared by every MersenneTwister
// object of a thread: all of them draw from and reseed the same state, and constructing
// one restarts the shared sequence from the demonstration key 0x123, 0x234, 0x345, 0x456.
// A machine file with "seeding": "fixed" relies on that: its Mersenne Twister source gives
// the same reel results every time an engine is created (shipped machines are seeded per
// session instead). Each thread has its own shared state, so design tools
// can run one engine per thread without the threads disturbing each other.

#include <cstdint>
#include <span>

namespace Vexa {

class MersenneTwister {
public:
    /// Reseeds the shared state with init_by_array over {0x123, 0x234, 0x345, 0x456}.
    MersenneTwister();

    /// Seeds the shared state from one 32-bit value.
    void init_genrand(uint32_t s);
    /// Seeds the shared state from a key of any length (an empty key is refused, logged).
    void init_by_array(std::span<const uint32_t> init_key);
    void init_by_array(const uint32_t* init_key, int key_length);

    /// The next 32-bit word. A draw before any seeding seeds with init_genrand(5489).
    uint32_t genrand_int32() {
        State& s = state_;
        if (s.mti >= kN) {
            Generate(s);
        }
        uint64_t y = s.mt[s.mti++];
        y ^= (y >> 11);
        y ^= (y << 7) & 0x9d2c5680u;
        y ^= (y << 15) & 0xefc60000u;
        y ^= (y >> 18);
        return static_cast<uint32_t>(y & 0xffffffffu);
    }
    /// genrand_int32 shifted right by one: [0, 2^31).
    int32_t genrand_int31();
    /// [0, 1], both ends included.
    double genrand_real1();
    /// [0, 1).
    double genrand_real2();
    /// (0, 1).
    double genrand_real3();
    /// [0, 1) with 53-bit resolution.
    double genrand_res53();

    /// An integer in [lo, hi], hi included: the draw read as a signed 32-bit number, its
    /// remainder by (hi - lo + 1) with truncating division made non-negative, plus lo.
    /// Throws std::invalid_argument when hi < lo.
    int32_t RandomRange(int32_t lo, int32_t hi);

    /// The shared state's position, for tests: 625 before any seeding.
    static int32_t Index() { return state_.mti; }

private:
    static constexpr int kN = 624;
    static constexpr int kM = 397;

    struct State {
        uint64_t mt[kN];
        int32_t mti;
    };

    static void InitGenrand(State& st, uint32_t s);
    static void Generate(State& s);

    // Constant-initialised, so reaching it costs one thread-pointer relative load.
    static inline thread_local State state_ = {{}, kN + 1};
};

} // namespace Vexa
