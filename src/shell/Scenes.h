#pragma once
// The shell's scenes: the launch scene (build index 0) and the home scene (build index 1).

namespace gild {

class Engine;

/// The launch scene: the splash with the wordmark, a soft glow and a loading bar; its
/// loader (`loaad`) opens the home scene after the content's launch delay (3 s).
void BuildLaunchScene(Engine& engine);

/// The home scene: the main menu with its intro, splash, login panel, the buttons to
/// every area of the game, its panels, the four game panels and the slot menu, the
/// settings panel and the background music.
void BuildHomeScene(Engine& engine);

} // namespace gild
