/*
 * Works out the node's scale afresh each frame from the control's current state, so no press has
 * to be remembered.
 */
#include "shell/PressFeedback.h"

#include "engine/Node.h"
#include "engine/ui/Selectable.h"

namespace gild {

void PressFeedback::OnWake() {
    if (!control) {
        control = node().Get<Selectable>();
    }
}

void PressFeedback::OnFrame() {
    const bool down = control && control->pressed && control->hovered && control->IsInteractable();
    const float s = down ? pressedScale : 1.0f;
    node().localScale = {s, s, 1};
}

void PressFeedback::OnDisable() {
    // Without this, a node disabled in mid-press could stay shrunk.
    node().localScale = {1, 1, 1};
}

} // namespace gild
