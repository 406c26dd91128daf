/*
 * Turns three stop indexes and a bet into a payout, testing three of a kind before pairs.
 */
#include "casino/SpinnerPayTable.h"

namespace gild {

SpinnerPayTable::Result SpinnerPayTable::Evaluate(int a, int b, int c, int bet) {
    Result r;
    auto valid = [](int s) { return s >= 0 && s < kSymbols; };
    if (!valid(a) || !valid(b) || !valid(c)) {
        return r;
    }
    if (a == b && b == c) {
        r.kind = Kind::ThreeOfAKind;
        r.multiplier = kThreeOfAKind[static_cast<size_t>(a)];
    } else if ((a == b || b == c || a == c) && (a == 5 || b == 5 || c == 5)) {
        r.kind = Kind::PairWithFive;
        r.multiplier = kPairWithFive;
    }
    // Widening the bet before multiplying avoids int overflow: 100000000 × 50 is 5000000000.
    r.win = static_cast<int64_t>(bet) * r.multiplier;
    return r;
}

} // namespace gild
