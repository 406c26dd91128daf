#pragma once
// The builders of this subsystem's scenes.

#include <string>

namespace gild {

class Engine;

/// A line slot machine: the entry `machine` of content/themed_slots.json ("lucky_sevens",
/// "pharaohs_gold"), with its reels, pay lines, bonus round and panels.
void BuildLineSlot(Engine& engine, const std::string& machine);

} // namespace gild
