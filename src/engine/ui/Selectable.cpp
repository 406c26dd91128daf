/*
 * Tints a control's graphic each frame from its state, where disabled outranks pressed and pressed
 * outranks hovered.
 */
#include "engine/ui/Selectable.h"

#include "engine/Node.h"
#include "engine/ui/Canvas.h"

namespace gild {

bool Selectable::IsInteractable() const {
    if (!interactable) {
        return false;
    }
    // The walk starts at the control's own node, so a CanvasGroup there counts too, and one
    // refusal at any level is enough.
    for (const Node* n = &node(); n; n = n->parent()) {
        if (const auto* g = n->Get<CanvasGroup>(); g && !g->interactable) {
            return false;
        }
    }
    return true;
}

void Selectable::OnFrame() {
    Graphic* g = targetGraphic ? targetGraphic : node().Get<Graphic>();
    if (!g) {
        return;
    }
    if (!IsInteractable()) {
        g->stateTint = disabledColor;
    } else if (pressed) {
        g->stateTint = pressedColor;
    } else if (hovered) {
        g->stateTint = highlightedColor;
    } else {
        g->stateTint = normalColor;
    }
}

} // namespace gild
