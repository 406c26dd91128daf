#include "economy/SceneList.h"

#include "economy/AdServices.h"
#include "economy/DailyRewardSystem.h"
#include "economy/Scenes.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "shell/SceneAddons.h"

namespace gild {

void RegisterEconomyScenes(SceneRegistry& registry) {
    registry.Add({5, "SlotShop", {}, BuildSlotShop});
    registry.Add({8, "Town", {}, BuildTown});
    registry.Add({11, "CoinShop", {}, BuildCoinShop});
    registry.Add({14, "Loading", {}, BuildLoading});
    // The daily bonus and the weekly login gold live on the home screen.
    SceneAddons::SetHomeButton("DailyRewards", [](Node* menuCanvas) -> std::function<void()> {
        Node* rewards = BuildDailyRewards(menuCanvas);
        DailyRewardSystem* daily = rewards->Get<DailyRewardSystem>();
        return [daily] { daily->ShowRewardPanel(); };
    });
    // The services live from the launch scene on; the home scene can show the prompt.
    SceneAddons::Set(0, "economy.services", BuildAdServices);
    SceneAddons::Set(1, "economy.home", BuildHomeServices);
}

} // namespace gild
