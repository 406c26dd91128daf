#pragma once
// The game's scenes by build index and name.

namespace gild {

class SceneRegistry;

/// Adds every scene of the game to the registry.
void RegisterGameScenes(SceneRegistry& registry);

} // namespace gild
