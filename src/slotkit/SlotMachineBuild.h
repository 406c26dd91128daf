#pragma once
// Builds a kit machine on screen from its machine file (content/slotkit/<name>.json): the
// cabinet frame, one drum per reel, the masked reel window with its reels (filled from the
// object pool), the window's shading, the pay-line graphic, the badge template and the
// highlight frame. The SlotGame it returns starts playing when the scene starts.
//
// Sizes are the machine's interface units (its symbol size and margin); the caller places
// and scales the returned root node ("SlotGame") to fit its screen. MachineSize gives the
// cabinet's size for that.

#include "engine/Math.h"

#include <string>

namespace gild {
class Node;
}

namespace Vexa {

class SlotGame;

/// Builds the machine of `machineFile` (a file name in the content folder's slotkit/,
/// "classic.json") under `parent`. A file that cannot be loaded is logged and gives null.
SlotGame* BuildSlotMachine(gild::Node* parent, const std::string& machineFile);

/// The cabinet's size in the machine's units (frame included).
gild::Vec2 MachineSize(const SlotGame& game);

} // namespace Vexa
