#include "slotkit/KitDialog.h"

#include "engine/Behaviour.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Navigation.h"
#include "slotkit/SceneSlotGame.h"
#include "slotkit/UIDoubleGame.h"
#include "slotkit/UISGMessage.h"
#include "slotkit/UISGOption.h"
#include "slotkit/UISGPayTable.h"
#include "slotkit/UISGShop.h"
#include "slotkit/UISGSplash.h"
#include "slotkit/VexaUtil.h"

namespace Vexa {

namespace {

bool IsOpen(const gild::Behaviour* dialog) {
    return dialog && dialog->node().activeInHierarchy();
}

} // namespace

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
    KitModalRecompute();
}

bool KitDialogOpen() {
    return IsOpen(UISGMessage::instance) || IsOpen(UISGSplash::instance) ||
           IsOpen(UISGShop::instance) || IsOpen(UISGOption::instance) ||
           IsOpen(UISGPayTable::instance) || IsOpen(UIDoubleGame::instance);
}

void KitModalRecompute() {
    SceneSlotGame::uiState = KitDialogOpen() ? 1 : 0;
}

void KitDialogLayer(gild::Behaviour& dialog, std::function<void()> close) {
    dialog.node().AddWith<gild::BackLayer>(
        [&close](gild::BackLayer& layer) { layer.close = std::move(close); });
}

} // namespace Vexa
