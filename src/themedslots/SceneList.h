#pragma once
// The scenes of this subsystem (the themed slot machines, the slot lobby and the
// bonus mini-games), by build index and name.

namespace gild {

class SceneRegistry;

/// Adds this subsystem's scenes to the game's scene table.
void RegisterThemedSlotScenes(SceneRegistry& registry);

} // namespace gild
