#pragma once
// SceneLobby: the kit's lobby: the kit balance and the machines. When it starts, the
// stored "qz_slot_coins" (default 0, written by nothing in the game) is added to the kit
// balance again; the shop button adds 100 kit credit; Escape asks whether to quit, and closes the
// question again.

#include "engine/Behaviour.h"

#include <cstdint>

namespace gild {
class Text;
}

namespace Vexa {

class SceneLobby : public gild::Behaviour {
public:
    gild::Text* textGold = nullptr;

    void OnStart() override;
    /// Escape with no dialog open: the quit prompt (Escape again closes it).
    void OnBack();

    void MessageQuitResult(int32_t value);
    void OnButtonShop();
    void OnButtonOption();
    /// Opens the machine of entry `value`: 3 the scene "scene", any other "SlotGame".
    void OnButtonSelected(int32_t value);
    /// Back to the game's main menu.
    void OnButtonHome();
};

} // namespace Vexa
