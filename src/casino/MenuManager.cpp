#include "casino/MenuManager.h"

#include "casino/CasinoFormat.h"
#include "casino/CasinoWallet.h"
#include "engine/Node.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace gild {

void MenuManager::OnStart() {
    ReadAmount();
}

void MenuManager::OnFrame() {
    ReadAmount();
    if (amountext) {
        // Written in full with separators: a float's general form would show 1E+07.
        const std::string text = FormatGold(std::llround(amount));
        if (amountext->text() != text) {
            amountext->SetText(text);
        }
    }
}

void MenuManager::ReadAmount() {
    // The hub's own default, so this label and the games always show the same balance.
    amount = static_cast<float>(CasinoWallet::Balance());
}

void MenuManager::shopOnOff(bool value) {
    ReadAmount();
    if (bttnsound && bttnsound->isActiveAndEnabled()) {
        bttnsound->Play();
    }
    if (ShopPanel) {
        ShopPanel->SetActive(value);
    }
}

void MenuManager::levelsactive() {
    if (HomePanel) {
        HomePanel->SetActive(false);
    }
}

} // namespace gild
