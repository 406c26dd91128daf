#include "app/SceneTable.h"

#include "app/GalleryScene.h"
#include "casino/Scenes.h"
#include "engine/Engine.h"
#include "shell/Scenes.h"

namespace gild {

void RegisterGameScenes(SceneRegistry& registry) {
    // Scenes join this table as their subsystems are built. The launch scene is where the
    // game starts; the home scene is where it settles.
    registry.Add({0, "Launch", {}, BuildLaunchScene});
    registry.Add({1, "Home", {}, BuildHomeScene});
    registry.Add({7, "Casino", {}, BuildCasino});
    // Not reached from the game: the house style on one screen, for designers and checks.
    registry.Add({90, "StyleGallery", {}, BuildStyleGallery});
}

} // namespace gild
