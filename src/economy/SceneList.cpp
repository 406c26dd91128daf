#include "economy/SceneList.h"

#include "economy/Scenes.h"
#include "engine/Scenes.h"

namespace gild {

void RegisterEconomyScenes(SceneRegistry& registry) {
    registry.Add({5, "SlotShop", {}, BuildSlotShop});
    registry.Add({8, "Town", {}, BuildTown});
    registry.Add({11, "CoinShop", {}, BuildCoinShop});
}

} // namespace gild
