#pragma once
// The scenes of this subsystem (the kit intro, lobby and slot screens), by build
// index and name.

namespace gild {

class SceneRegistry;

/// Adds this subsystem's scenes to the game's scene table.
void RegisterSlotkitScenes(SceneRegistry& registry);

} // namespace gild
