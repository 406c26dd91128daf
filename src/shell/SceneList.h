#pragma once
// The scenes of this subsystem (the launch scene and the home scene), by build index
// and name.

namespace gild {

class SceneRegistry;

/// Adds this subsystem's scenes to the game's scene table.
void RegisterShellScenes(SceneRegistry& registry);

} // namespace gild
