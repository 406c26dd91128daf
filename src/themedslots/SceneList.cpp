#include "themedslots/SceneList.h"

#include "engine/Scenes.h"

namespace gild {

void RegisterThemedSlotScenes(SceneRegistry& registry) {
    // Each scene joins here as it is built.
    (void)registry;
}

} // namespace gild
