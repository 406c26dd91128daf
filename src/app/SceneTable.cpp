#include "app/SceneTable.h"

#include "app/GalleryScene.h"
#include "arcade/SceneList.h"
#include "casino/SceneList.h"
#include "economy/SceneList.h"
#include "engine/Engine.h"
#include "shell/SceneList.h"
#include "slotkit/SceneList.h"
#include "themedslots/SceneList.h"

namespace gild {

void RegisterGameScenes(SceneRegistry& registry) {
    // Each subsystem adds its own scenes (its SceneList.cpp), so the table of build indices
    // and names in docs/shell.md is spread over the subsystems that own them. The launch
    // scene is where the game starts; the home scene is where it settles.
    RegisterShellScenes(registry);
    RegisterCasinoScenes(registry);
    RegisterSlotkitScenes(registry);
    RegisterThemedSlotScenes(registry);
    RegisterEconomyScenes(registry);
    RegisterArcadeScenes(registry);
    // Not reached from the game: the house style on one screen, for designers and checks.
    registry.Add({90, "StyleGallery", {}, BuildStyleGallery});
}

} // namespace gild
