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
};

/// Builds the screen of the content entry `machine` around the machine `add` puts on the
/// canvas. `newSlot` is the reels' and lines' owner kind (1 line slot, 0 zombie slot);
/// `spinX` places the spin control in the row under the reels, the bet box left of it at
/// `betX` and the win box at `winX`.
MachineScreen BuildMachineScreen(Engine& engine, const std::string& machine, int newSlot,
                                 const std::function<SlotMachineCore*(Node* canvas)>& add,
                                 float betX, float spinX, float winX);

} // namespace gild
