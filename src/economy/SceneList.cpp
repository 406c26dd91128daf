#include "economy/SceneList.h"

#include "economy/AdServices.h"
#include "engine/Scenes.h"
#include "shell/SceneAddons.h"

namespace gild {

void RegisterEconomyScenes(SceneRegistry& registry) {
    // The services live from the launch scene on; the home scene can show the prompt.
    SceneAddons::Set(0, "economy.services", BuildAdServices);
    SceneAddons::Set(1, "economy.home", BuildHomeServices);
    // Each scene joins here as it is built.
    (void)registry;
}

} // namespace gild
