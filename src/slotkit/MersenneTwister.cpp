/*
 * Seeds and refills the 624-word block from which genrand_int32 hands out tempered words; the
 * other draws are all built on that call. Seeding leaves mti at 624, so the next draw runs
 * Generate, which replaces the whole block and sets mti back to 0. Words sit in 64-bit slots but
 * must stay below 2^32, so the seeding loops mask after each step.
 */
#include "slotkit/MersenneTwister.h"

#include "engine/Log.h"

#include <stdexcept>

namespace Vexa {

namespace {
constexpr uint64_t kMatrixA = 0x9908b0dfu;
constexpr uint64_t kUpperMask = 0x80000000u;
constexpr uint64_t kLowerMask = 0x7fffffffu;
constexpr uint64_t kWord = 0xffffffffu;
constexpr uint32_t kDemoKey[4] = {0x123, 0x234, 0x345, 0x456};
} // namespace

MersenneTwister::MersenneTwister() {
    init_by_array(kDemoKey);
}

void MersenneTwister::init_genrand(uint32_t s) {
    InitGenrand(state_, s);
}

void MersenneTwister::InitGenrand(State& st, uint32_t s) {
    st.mt[0] = s & kWord;
    for (int i = 1; i < kN; ++i) {
        st.mt[i] = (1812433253u * (st.mt[i - 1] ^ (st.mt[i - 1] >> 30)) + static_cast<uint64_t>(i));
        st.mt[i] &= kWord;
    }
    st.mti = kN;
}

void MersenneTwister::init_by_array(const uint32_t* init_key, int key_length) {
    if (!GILD_ASSERT(init_key != nullptr && key_length > 0, "Mersenne Twister key is empty")) {
        return;
    }
    init_by_array(std::span<const uint32_t>(init_key, static_cast<size_t>(key_length)));
}

void MersenneTwister::init_by_array(std::span<const uint32_t> init_key) {
    if (!GILD_ASSERT(!init_key.empty(), "Mersenne Twister key is empty")) {
        return;
    }
    init_genrand(19650218u);
    State& st = state_;
    const int length = static_cast<int>(init_key.size());
    int i = 1;
    int j = 0;
    // Runs max(624, key length) times so that every key word is mixed in at least once; a 4-word
    // key is cycled 156 times.
    for (int k = (kN > length ? kN : length); k; --k) {
        st.mt[i] = (st.mt[i] ^ ((st.mt[i - 1] ^ (st.mt[i - 1] >> 30)) * 1664525u)) +
                   init_key[static_cast<size_t>(j)] + static_cast<uint64_t>(j);
        st.mt[i] &= kWord;
        ++i;
        ++j;
        if (i >= kN) {
            // Slot 0 takes a copy of the last word because the next step reads mt[i - 1] with i =
            // 1.
            st.mt[0] = st.mt[kN - 1];
            i = 1;
        }
        if (j >= length) {
            j = 0;
        }
    }
    for (int k = kN - 1; k; --k) {
        st.mt[i] = (st.mt[i] ^ ((st.mt[i - 1] ^ (st.mt[i - 1] >> 30)) * 1566083941u)) -
                   static_cast<uint64_t>(i);
        st.mt[i] &= kWord;
        ++i;
        if (i >= kN) {
            st.mt[0] = st.mt[kN - 1];
            i = 1;
        }
    }
    st.mt[0] = 0x80000000u; // MSB is 1, assuring a non-zero initial array
}

void MersenneTwister::Generate(State& s) {
    if (s.mti == kN + 1) {
        InitGenrand(s, 5489u);
    }
    static constexpr uint64_t mag01[2] = {0x0u, kMatrixA};
    int kk = 0;
    for (; kk < kN - kM; ++kk) {
        const uint64_t y = (s.mt[kk] & kUpperMask) | (s.mt[kk + 1] & kLowerMask);
        s.mt[kk] = s.mt[kk + kM] ^ (y >> 1) ^ mag01[y & 0x1u];
    }
    // From kk = 227 on, kk + 397 would run past the block, so the index goes back by 227 instead,
    // to words already renewed in this pass: 227 reads slot 0.
    for (; kk < kN - 1; ++kk) {
        const uint64_t y = (s.mt[kk] & kUpperMask) | (s.mt[kk + 1] & kLowerMask);
        s.mt[kk] = s.mt[kk + (kM - kN)] ^ (y >> 1) ^ mag01[y & 0x1u];
    }
    // The last word pairs with slot 0, which already holds its new value.
    const uint64_t y = (s.mt[kN - 1] & kUpperMask) | (s.mt[0] & kLowerMask);
    s.mt[kN - 1] = s.mt[kM - 1] ^ (y >> 1) ^ mag01[y & 0x1u];
    s.mti = 0;
}

int32_t MersenneTwister::genrand_int31() {
    return static_cast<int32_t>(genrand_int32() >> 1);
}

double MersenneTwister::genrand_real1() {
    return genrand_int32() * (1.0 / 4294967295.0);
}

double MersenneTwister::genrand_real2() {
    return genrand_int32() * (1.0 / 4294967296.0);
}

double MersenneTwister::genrand_real3() {
    return (static_cast<double>(genrand_int32()) + 0.5) * (1.0 / 4294967296.0);
}

double MersenneTwister::genrand_res53() {
    // 27 bits from one word and 26 from the next make 53: a * 2^26 + b, divided by 2^53. Separate
    // statements fix which word is drawn first.
    const uint32_t a = genrand_int32() >> 5;
    const uint32_t b = genrand_int32() >> 6;
    return (a * 67108864.0 + b) * (1.0 / 9007199254740992.0);
}

int32_t MersenneTwister::RandomRange(int32_t lo, int32_t hi) {
    if (hi < lo) {
        throw std::invalid_argument("RandomRange: hi " + std::to_string(hi) + " is below lo " +
                                    std::to_string(lo));
    }
    const int64_t span = static_cast<int64_t>(hi) - lo + 1;
    const auto w = static_cast<int32_t>(genrand_int32());
    // |w % span| with truncating division is |w| mod span; int64 keeps -2^31 and a span of
    // 2^32 exact.
    const int64_t magnitude = w < 0 ? -static_cast<int64_t>(w) : static_cast<int64_t>(w);
    // For lo 1 and hi 3 the span is 3; a word read as -7 has magnitude 7, 7 % 3 is 1, and the
    // result is 2.
    return static_cast<int32_t>(lo + magnitude % span);
}

} // namespace Vexa
