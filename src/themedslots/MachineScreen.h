#pragma once
// MachineScreen: what every five-reel machine screen has, built around its machine
// (SlotMachineCore): the cabinet and reels of its content entry, the sounds, the canvas
// with the top bar (home, shop, credit, level), the pay lines, the spin control, the bet
// and win boxes, the side panel (players online, the rewarded offer), the win banner,
// coin bursts and notices, and the slot menu whose ways out wait for a spin to settle.
// Each machine's builder adds only its own controls and panels.

#include "themedslots/LineSlotContent.h"
#include "themedslots/ReelBuild.h"
#include "themedslots/SlotScreenKit.h"

#include <functional>
#include <string>

namespace gild {

class Button;
class Engine;
class Node;
class SlotMachineCore;
class ZombieMenu;

/// Where a machine screen puts its notices: between its name and the reels.
inline constexpr float kNoticeY = 250;

struct MachineScreen {
    LineSlotContent content;
    ReelLayout layout;
    BuiltReels reels;
    slotkit_ui::Speakers speakers;
    Node* canvas = nullptr;
    Node* main = nullptr;     ///< "Canvas/MainPanel"
    Node* controls = nullptr; ///< "Canvas/MainPanel/Controls", the row under the reels
    Node* side = nullptr;     ///< "Canvas/MainPanel/Side", right of the reels
    ZombieMenu* menu = nullptr;
    slotkit_ui::TopBar top;
    Button* spin = nullptr;
    Button* betPlus = nullptr;
    Button* maxBet = nullptr;
};

/// Where the row under the reels puts its shared controls (canvas x).
struct ControlRow {
    float bet = 0, betPlus = 0, spin = 0, maxBet = 0, win = 0;
};

/// Builds the screen of the content entry `machine` around the machine `add` puts on the
/// canvas. `newSlot` is the reels' and lines' owner kind (1 line slot, 0 zombie slot);
/// `row` places the bet box, Bet +, the spin control, Max Bet and the win box.
MachineScreen BuildMachineScreen(Engine& engine, const std::string& machine, int newSlot,
                                 const std::function<SlotMachineCore*(Node* canvas)>& add,
                                 const ControlRow& row);

} // namespace gild
