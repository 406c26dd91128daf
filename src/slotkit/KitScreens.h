#pragma once
// The kit's scenes: the intro (20), the kit lobby (21, "Game_Lobby", also "Lobby") and the
// slot screens (22 "SlotGame" with the classic machine, 23 "scene" with the second one).

#include <string>

namespace gild {
class Engine;
class Node;
} // namespace gild

namespace Vexa {

void BuildKitIntro(gild::Engine& engine);
void BuildKitLobby(gild::Engine& engine);
/// A slot screen playing the machine of content/slotkit/<machineFile>.
void BuildSlotScreen(gild::Engine& engine, const std::string& machineFile,
                     const std::string& title);

/// The kit's shared services of a scene: settings, audio (effects and music) and the
/// message box and options dialogs. Returns the canvas.
gild::Node* BuildKitBase(gild::Engine& engine, const std::string& backdrop);

} // namespace Vexa
