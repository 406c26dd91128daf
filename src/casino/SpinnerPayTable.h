#pragma once
// The lucky spinner's pay table and how three stops are paid.
//
// Three of a kind pay the symbol's multiplier of the bet; otherwise exactly two equal
// symbols with symbol 5 among the three (a pair of 5s, or a pair and a 5) pay 30 times the
// bet; anything else loses.

#include <array>
#include <cstddef>
#include <cstdint>

namespace gild {

struct SpinnerPayTable {
    static constexpr int kSymbols = 7;
    static constexpr int kPairWithFive = 30;
    /// Three of a kind, by symbol index.
    static constexpr std::array<int, kSymbols> kThreeOfAKind = {3, 5, 2, 4, 10, 50, 20};

    enum class Kind { Lose, ThreeOfAKind, PairWithFive };
    struct Result {
        Kind kind = Kind::Lose;
        int multiplier = 0;
        int64_t win = 0; // bet × multiplier
    };
    /// What stops a, b, c (0 to 6) pay on `bet`.
    static Result Evaluate(int a, int b, int c, int bet);
};

} // namespace gild
