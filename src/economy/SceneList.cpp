/*
 * Plugs the economy into the game at two points: scene builders go into the registry, and the
 * daily rewards go in as a home extra whose returned callback opens their panel.
 */
#include "economy/SceneList.h"

#include "economy/DailyRewardSystem.h"
#include "economy/Scenes.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "shell/HomeExtras.h"

namespace gild {

void RegisterEconomyScenes(SceneRegistry& registry) {
    // LoadScene saves such indices as the way back, so renumbering a scene would redirect stored
    // values.
    registry.Add({5, "SlotShop", {}, BuildSlotShop});
    registry.Add({8, "Town", {}, BuildTown});
    registry.Add({11, "CoinShop", {}, BuildCoinShop});
    registry.Add({14, "Loading", {}, BuildLoading});
    // The daily bonus and the weekly login gold live on the home screen.
    AddHomeExtra({"DailyRewards", [](Node* menuCanvas) -> std::function<void()> {
                      Node* rewards = BuildDailyRewards(menuCanvas);
                      DailyRewardSystem* daily = rewards->Get<DailyRewardSystem>();
                      // Holds a plain pointer, usable only while the rewards node lives.
                      return [daily] { daily->ShowRewardPanel(); };
                  }});
}

} // namespace gild
