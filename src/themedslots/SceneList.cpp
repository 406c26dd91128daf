#include "themedslots/SceneList.h"

#include "engine/Scenes.h"
#include "themedslots/Scenes.h"

namespace gild {

void RegisterThemedSlotScenes(SceneRegistry& registry) {
    registry.Add({6, "SlotLobby", {}, BuildSlotLobby});
}

} // namespace gild
