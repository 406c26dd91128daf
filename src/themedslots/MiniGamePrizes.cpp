/*
 * Random draws for the mini-game prizes; both count on Random::Range excluding its upper end.
 */
#include "themedslots/MiniGamePrizes.h"

#include "engine/Random.h"

namespace gild {

int MiniGamePrizes::Draw() {
    return kTable[static_cast<size_t>(Random::Range(0, static_cast<int>(kTable.size())))];
}

int MiniGamePrizes::DrawGems() {
    return Random::Range(2, 5);
}

} // namespace gild
