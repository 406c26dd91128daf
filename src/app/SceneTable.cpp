#include "app/SceneTable.h"

#include "app/GalleryScene.h"
#include "casino/Scenes.h"
#include "engine/Engine.h"

namespace gild {

void RegisterGameScenes(SceneRegistry& registry) {
    // Scenes join this table as their subsystems are built. The launch scene is where the
    // game starts; the home scene is where it settles.
    registry.Add({0, "Launch", {}, [](Engine& e) { e.CreateNode("Launch"); }});
    registry.Add({1, "Home", {}, [](Engine& e) { e.CreateNode("Home"); }});
    registry.Add({7, "Casino", {}, BuildCasino});
    // Not reached from the game: the house style on one screen, for designers and checks.
    registry.Add({90, "StyleGallery", {}, BuildStyleGallery});
}

} // namespace gild
