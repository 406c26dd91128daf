/*
 * Puts 100 into the bet field at start and shows or hides the screen for a won flip. It moves no
 * coins: the amount is worked out here for display only.
 */
#include "casino/Game2Manager.h"

#include "casino/CasinoFormat.h"
#include "casino/CasinoWallet.h"
#include "casino/GameManager.h"
#include "casino/SoundManager.h"
#include "engine/Node.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace gild {

Game2Manager* Game2Manager::instance = nullptr;

void Game2Manager::OnStart() {
    if (!instance) {
        instance = this;
    }
    if (inputField) {
        inputField->SetText("100");
    }
}

void Game2Manager::OnDestroy() {
    // Only the registered object clears the pointer, so destroying a second copy leaves the first
    // one registered.
    if (instance == this) {
        instance = nullptr;
    }
}

void Game2Manager::ShowGoldScrn(int bet) {
    // Doubled in 64 bits, since twice a bet above 1073741823 would overflow an int; a bet of 100
    // gives 200.
    const int64_t win = 2 * static_cast<int64_t>(bet);
    tempScoreCount = static_cast<int>(win);
    if (scoretext) {
        scoretext->SetText(FormatGold(win));
    }
    if (goldScrn) {
        goldScrn->SetActive(true);
    }
    if (GameManager::instance) {
        GameManager::instance->CongratsEffectToggle();
    }
    if (SoundManager::instance) {
        SoundManager::instance->PlayWin();
    }
}

void Game2Manager::goldScrnToggle() {
    if (goldScrn) {
        goldScrn->SetActive(false);
    }
}

} // namespace gild
