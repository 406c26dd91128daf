#pragma once
// The scenes of this subsystem (the casino hub and the fortune wheel), by build
// index and name.

namespace gild {

class SceneRegistry;

/// Adds this subsystem's scenes to the game's scene table.
void RegisterCasinoScenes(SceneRegistry& registry);

} // namespace gild
