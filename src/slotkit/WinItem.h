#pragma once
// One winning line of a spin.

#include <cstdint>

namespace Vexa {

struct WinItem {
    WinItem(int32_t line, int32_t symbolIdx, int32_t matches, float winGold)
        : Line(line), SymbolIdx(symbolIdx), Matches(matches), WinGold(winGold) {}

    int32_t Line;      ///< index of the line
    int32_t SymbolIdx; ///< index of the paying symbol in the symbol table
    int32_t Matches;   ///< reels, counted from reel 0, that matched
    float WinGold;     ///< credits won on this line
};

} // namespace Vexa
