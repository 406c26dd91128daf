/*
 * Hands the registry three entries, each pairing an index and a name with a builder function
 * passed uncalled.
 */
#include "arcade/SceneList.h"

#include "arcade/ArcadeScenes.h"
#include "engine/Scenes.h"

namespace gild {

void RegisterArcadeScenes(SceneRegistry& registry) {
    registry.Add({17, "Balloon", {}, BuildBalloon});
    registry.Add({18, "MainMenu", {}, BuildRunnerMenu});
    registry.Add({19, "Game", {}, BuildRunnerGame});
}

} // namespace gild
