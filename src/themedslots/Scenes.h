#pragma once
// The builders of this subsystem's scenes.

#include <string>

namespace gild {

class Engine;

/// A line slot machine: the entry `machine` of content/themed_slots.json ("lucky_sevens",
/// "pharaohs_gold"), with its reels, pay lines, bonus round and panels.
void BuildLineSlot(Engine& engine, const std::string& machine);

/// The zombie slot (scene 2): the entry "zombie_slot" of content/themed_slots.json.
void BuildZombieSlot(Engine& engine);

/// The zombie pattern mini-game: scene 3 (prizes from the mini-game table, neon lamps) or
/// scene 9 (pays the digits on the line × 1000); both return to the zombie slot.
void BuildZombieMini(Engine& engine, int scene);

/// A card-pair game: scene 12 "Bella Mini", 15 "Alice" or 16 "BellNAntonie".
void BuildCardPairs(Engine& engine, int scene);
/// The piñata (scene 13).
void BuildPinata(Engine& engine);

/// Builds the slot lobby (scene 6).
void BuildSlotLobby(Engine& engine);

} // namespace gild
