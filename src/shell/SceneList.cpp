/*
 * Enters the launch and home scenes in the registry, each with its builder function.
 */
#include "shell/SceneList.h"

#include "engine/Scenes.h"
#include "shell/Scenes.h"

namespace gild {

void RegisterShellScenes(SceneRegistry& registry) {
    registry.Add({0, "Launch", {}, BuildLaunchScene});
    registry.Add({1, "Home", {}, BuildHomeScene});
}

} // namespace gild
