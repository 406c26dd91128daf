/*
 * Turns a click into a pull of the lucky spinner's handle: it lowers the handle, asks Game4Spinner
 * to start the round, then hides the buttons or raises the handle again.
 */
#include "casino/Game4HandleController.h"

#include "casino/Game4Spinner.h"
#include "engine/Node.h"

namespace gild {

Game4HandleController* Game4HandleController::instance = nullptr;

void Game4HandleController::OnStart() {
    if (!instance) {
        instance = this;
    }
}

void Game4HandleController::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

bool Game4HandleController::CallLuckySpin() {
    Game4Spinner* spinner = Game4Spinner::instance;
    if (!spinner || spinner->running() || spinner->resultShowing()) {
        return false;
    }
    spinner->RaiseHandle(false);
    // Only a record: an unreadable bet keeps the old number, and LuckySpinner reads the field
    // itself.
    if (const auto bet = spinner->Bet().Read()) {
        number = *bet;
    }
    if (!spinner->LuckySpinner()) {
        spinner->RaiseHandle(true);
        return false;
    }
    if (bttns) {
        bttns->SetActive(false);
    }
    return true;
}

void Game4HandleController::OnPointerClick(const PointerEvent&) {
    CallLuckySpin();
}

} // namespace gild
