#pragma once
// The scenes of this subsystem (the obstacle runner with its menu, and balloon pop),
// by build index and name.

namespace gild {

class SceneRegistry;

/// Adds this subsystem's scenes to the game's scene table.
void RegisterArcadeScenes(SceneRegistry& registry);

} // namespace gild
