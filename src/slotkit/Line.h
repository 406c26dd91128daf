#pragma once
// One pay line: the row it crosses on every reel, and its colour.

#include "slotkit/Color.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace Vexa {

class Line {
public:
    /// Rows s0..s4 on reels 0..4 (row 0 is the bottom row); reels 5..9 get row 0. The colour
    /// text is six hexadecimal digits (see HexToColor).
    Line(int32_t s0, int32_t s1, int32_t s2, int32_t s3, int32_t s4, std::string_view colorText);

    /// "FF8000" gives (1, 128/255, 0, 1): characters 0-1, 2-3 and 4-5 are red, green and
    /// blue bytes; white space around the two digits of a byte is allowed. Throws
    /// std::invalid_argument for a shorter text or a pair that is not a hexadecimal byte.
    static Color HexToColor(std::string_view text);

    std::array<int32_t, 10> Slots{}; ///< for reel x, the row the line crosses
    Color color;                     ///< colour of the line, its badge and its highlight
};

} // namespace Vexa
