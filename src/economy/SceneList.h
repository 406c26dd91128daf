#pragma once
// The scenes of this subsystem (the town, the coin shops and the loading screen), by
// build index and name.

namespace gild {

class SceneRegistry;

/// Adds this subsystem's scenes to the game's scene table.
void RegisterEconomyScenes(SceneRegistry& registry);

} // namespace gild
