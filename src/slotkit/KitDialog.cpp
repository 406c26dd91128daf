/*
 * Shows, pops and hides a dialog node, setting SceneSlotGame::uiState to 1 on show and back to 0
 * on hide.
 */
#include "slotkit/KitDialog.h"

#include "engine/Behaviour.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "slotkit/SceneSlotGame.h"
#include "slotkit/VexaUtil.h"

namespace Vexa {

void KitDialogPop(gild::Behaviour& dialog, gild::Image* background) {
    if (background && dialog.isActiveAndEnabled()) {
        dialog.StartRoutine(
            VexaUtil::ImageScale(background, background->color, 1.0f, 1.1f, 1.0f, 0.1f, 0.0f));
    }
}

void KitDialogShow(gild::Behaviour& dialog, gild::Image* background) {
    gild::Node& n = dialog.node();
    n.localPosition = {0, 0, 0};
    // Must come before KitDialogPop, which does nothing while the dialog is inactive.
    n.SetActive(true);
    // Moves the node to the last place among its siblings; without a parent the index is 1 - 1 =
    // 0.
    n.SetSiblingIndex(static_cast<int>(n.parent() ? n.parent()->children().size() : 1) - 1);
    SceneSlotGame::uiState = 1;
    KitDialogPop(dialog, background);
}

void KitDialogHide(gild::Behaviour& dialog) {
    dialog.node().SetActive(false);
    SceneSlotGame::uiState = 0;
}

} // namespace Vexa
