#pragma once
// One tally of a simulation run: the wins of one symbol or of one line.

#include <cstdint>

namespace Vexa {

struct TestItem {
    explicit TestItem(int32_t id) : ID(id) {}

    int32_t ID;           ///< symbol index or line index
    int32_t Hit = 0;      ///< wins counted
    float Bet = 0.0f;     ///< kept for the kit's record layout; no operation fills it
    float WinGold = 0.0f; ///< credits won in those wins
};

} // namespace Vexa
