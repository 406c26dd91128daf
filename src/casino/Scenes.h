#pragma once
// The casino hub scene (scene 7, "Casino"): the game chooser and the panels of the four
// table games.

namespace gild {

class Engine;

/// Builds the casino hub.
void BuildCasino(Engine& engine);
/// Builds the fortune wheel (scene 10).
void BuildFortuneWheel(Engine& engine);

} // namespace gild
