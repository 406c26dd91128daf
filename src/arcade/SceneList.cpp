#include "arcade/SceneList.h"

#include "engine/Scenes.h"

namespace gild {

void RegisterArcadeScenes(SceneRegistry& registry) {
    // Each scene joins here as it is built.
    (void)registry;
}

} // namespace gild
