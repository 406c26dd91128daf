/*
 * Runs a self-closing result banner through one class-wide instance. Show picks the texts by type
 * and restarts the age, OnFrame closes the banner once that age passes fLife, and Hide tells the
 * slot screen which type ended. Show does nothing until a component has woken and registered
 * itself.
 */
#include "slotkit/UISGSplash.h"

#include "engine/Node.h"
#include "engine/NumberFormat.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "slotkit/KitDialog.h"
#include "slotkit/SceneSlotGame.h"
#include "slotkit/SlotGame.h"

#include <string>

namespace Vexa {

UISGSplash* UISGSplash::instance = nullptr;

void UISGSplash::OnWake() {
    instance = this;
    node().SetActive(false);
}

void UISGSplash::OnDestroy() {
    // A newer banner may have taken over the pointer, so only the current holder clears it.
    if (instance == this) {
        instance = nullptr;
    }
}

void UISGSplash::Show(int32_t type) {
    UISGSplash* s = instance;
    if (!s) {
        return;
    }
    KitDialogShow(*s, nullptr);
    s->Type = type;
    s->fAge = 0.0f;
    const GameResult* r = SlotGame::instance ? &SlotGame::instance->gameResult : nullptr;
    std::string info;
    std::string info2;
    bool fill = true;
    switch (static_cast<SplashType>(type)) {
    case SplashType::FiveInRow:
        info = "<color=yellow>5 in Row !!!</color>";
        break;
    case SplashType::BigWin:
        info = "<color=yellow>BigWin !!!</color>";
        break;
    case SplashType::FreeSpin:
        info = "<color=yellow>" + std::to_string(r ? r->NewFreeSpinCount : 0) + "</color>";
        info2 = "Free Spins Won !";
        break;
    case SplashType::FreeSpinEnd:
        info = "<color=yellow>" + gild::FormatGeneral(r ? r->FreeSpinTotalWins : 0.0f) +
               " Won !!! </color>";
        info2 = std::to_string(r ? r->FreeSpinTotalCount : 0) + " Free Spins Completed !";
        break;
    default:
        // An unknown type keeps the previous texts, yet the banner still opens and times out.
        fill = false;
    }
    if (fill) {
        if (s->Info) {
            s->Info->SetText(info);
        }
        if (s->Info2) {
            // Five in a row and big win leave info2 empty, which wipes the second line of an
            // earlier free-spin banner.
            s->Info2->SetText(info2);
        }
    }
    KitDialogPop(*s, s->Dialog);
}

void UISGSplash::OnFrame() {
    fAge += gild::Time::Delta();
    if (fAge > fLife) {
        Hide();
    }
}

void UISGSplash::Hide() {
    node().SetActive(false);
    if (SceneSlotGame::instance) {
        SceneSlotGame::instance->OnSplashHide(Type);
    }
    // Runs last, after this node is inactive and the slot screen has reacted.
    KitModalRecompute(); // a dialog opened under the banner keeps the flag up
}

} // namespace Vexa
