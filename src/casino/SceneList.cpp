/*
 * Ties scene numbers 7 and 10 to the functions that build those scenes.
 */
#include "casino/SceneList.h"

#include "casino/Scenes.h"
#include "engine/Scenes.h"

namespace gild {

void RegisterCasinoScenes(SceneRegistry& registry) {
    registry.Add({7, "Casino", {}, BuildCasino});
    registry.Add({10, "FortuneWheel", {}, BuildFortuneWheel});
}

} // namespace gild
