#pragma once
// The themed-slot subsystem's scenes built here: the slot lobby (scene 6, "SlotLobby").

namespace gild {

class Engine;

/// Builds the slot lobby.
void BuildSlotLobby(Engine& engine);

} // namespace gild
