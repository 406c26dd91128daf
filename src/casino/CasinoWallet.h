#pragma once
// CasinoWallet: the gold wallet as the table games change it.
//
// Every change reads the stored balance afresh (with the hub's default), adds with
// Wallet::Add (saturating at the 32-bit range), stores it, and puts the result in
// GameManager::playerGoldInt at once. Two changes in one frame (a payout and the next
// round's charge) therefore both count; a change computed from a mirror refreshed only
// once a frame would let the later one overwrite the earlier.

#include <cstdint>

namespace gild {

class CasinoWallet {
public:
    /// The stored balance (default 50000).
    static int32_t Balance();
    /// Adds `amount` (negative to charge) and returns the new balance.
    static int32_t Add(int64_t amount);
};

} // namespace gild
