#include "slotkit/SceneList.h"

#include "engine/Scenes.h"

namespace gild {

void RegisterSlotkitScenes(SceneRegistry& registry) {
    // Each scene joins here as it is built.
    (void)registry;
}

} // namespace gild
