/*
 * Sets the dice table's starting bet and switches its win screen and face pickers.
 */
#include "casino/Game3Manager.h"

#include "engine/Node.h"
#include "engine/ui/InputField.h"

namespace gild {

Game3Manager* Game3Manager::instance = nullptr;

void Game3Manager::OnStart() {
    if (!instance) {
        instance = this;
    }
    if (inputField) {
        inputField->SetText("1000");
    }
}

void Game3Manager::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void Game3Manager::goldScrnToggle() {
    if (goldScrn) {
        goldScrn->SetActive(false);
    }
}

void Game3Manager::OpenPicker(Node* picker) {
    if (picker) {
        picker->SetActive(true);
    }
    // Game3Spinner::PickFace closes the picker and shows the dice again once a face is chosen.
    if (dices) {
        dices->SetActive(false);
    }
}

} // namespace gild
