#include "themedslots/SceneList.h"

#include "engine/Scenes.h"
#include "themedslots/Scenes.h"

namespace gild {

void RegisterThemedSlotScenes(SceneRegistry& registry) {
    registry.Add({4, "LineSlot", {}, [](Engine& e) { BuildLineSlot(e, "lucky_sevens"); }});
    registry.Add({24, "PharaohsGold", {}, [](Engine& e) { BuildLineSlot(e, "pharaohs_gold"); }});
}

} // namespace gild
