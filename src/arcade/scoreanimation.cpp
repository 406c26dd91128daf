/*
 * One-shot start switch polled each frame; accepting a held pointer also catches a press whose
 * first frame was missed.
 */
#include "arcade/scoreanimation.h"

#include "arcade/Spawn.h"
#include "engine/Node.h"
#include "engine/input/Input.h"

namespace gild {

void scoreanimation::OnFrame() {
    if (!Input::PointerDown() && !Input::PointerHeld()) {
        return;
    }
    if (sp != nullptr) {
        sp->SetEnabled(true);
    }
    if (infoText != nullptr) {
        infoText->SetActive(false);
    }
    SetEnabled(false);
}

} // namespace gild
