#pragma once
// The prize table of the bonus mini-games (the piñata and the zombie pattern game): 14
// entries drawn with equal chance, so 1000 comes up 4 times in 14, 2000 3 times, 500 and
// 5000 twice each, 10000, 15000 and 20000 once each (4,714 gold on average).

#include <array>

namespace gild {

struct MiniGamePrizes {
    static constexpr std::array<int, 14> kTable = {500,  1000, 2000,  5000,  500,  1000, 2000,
                                                   5000, 1000, 10000, 20000, 2000, 1000, 15000};
    /// One entry, drawn uniformly.
    static int Draw();
    /// Gems paid with each prize: 2 to 4.
    static int DrawGems();
};

} // namespace gild
