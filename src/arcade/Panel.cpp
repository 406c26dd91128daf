/*
 * Hides the assigned panel at start, and does nothing without one.
 */
#include "arcade/Panel.h"

#include "engine/Node.h"

namespace gild {

void Panel::OnStart() {
    if (panel != nullptr) {
        panel->SetActive(false);
    }
}

} // namespace gild
