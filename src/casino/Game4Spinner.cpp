/*
 * Plays a pull as three routines, one per reel, that share a count of reels still running.
 * LuckySpinner() charges the bet and starts them; each stores its stop in a static index and takes
 * itself off the count, and the third also settles the round and opens the result screen. That
 * screen blocks further pulls until CloseResult() hides it and brings the controls back.
 */
#include "casino/Game4Spinner.h"

#include "casino/CasinoWallet.h"
#include "casino/Game4HandleController.h"
#include "casino/Game4Manager.h"
#include "casino/GameManager.h"
#include "casino/SoundManager.h"
#include "casino/SpinnerPayTable.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/audio/synth/SoundBank.h"
#include "engine/ui/InputField.h"

namespace gild {

Game4Spinner* Game4Spinner::instance = nullptr;
// Three different symbols before the first pull: a resting machine never reads as a win.
int Game4Spinner::holder1ImageIndex = 0;
int Game4Spinner::holder2ImageIndex = 1;
int Game4Spinner::holder3ImageIndex = 2;
std::string Game4Spinner::num1, Game4Spinner::num2, Game4Spinner::num3;

namespace {
InputField* noField = nullptr;

void Show(Node* n, bool on) {
    if (n) {
        n->SetActive(on);
    }
}

std::string& StopName(int reel) {
    return reel == 0 ? Game4Spinner::num1 : (reel == 1 ? Game4Spinner::num2 : Game4Spinner::num3);
}
} // namespace

void Game4Spinner::OnStart() {
    if (!instance) {
        instance = this;
    }
}

void Game4Spinner::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

BetField Game4Spinner::Bet() {
    // Bound by reference, so without a manager it refers to noField, a real null pointer.
    InputField*& field = Game4Manager::instance ? Game4Manager::instance->inputField : noField;
    return BetField(BetRules::ForGame(4), field, CoinsSelected);
}

int& Game4Spinner::StopIndex(int reel) {
    return reel == 0 ? holder1ImageIndex : (reel == 1 ? holder2ImageIndex : holder3ImageIndex);
}

std::array<Node*, 7>& Game4Spinner::Holder(int reel) {
    return reel == 0 ? ImagesHolder1 : (reel == 1 ? ImagesHolder2 : ImagesHolder3);
}

void Game4Spinner::RaiseHandle(bool up) {
    Show(handleUp, up);
    Show(handleDown, !up);
}

bool Game4Spinner::resultShowing() const {
    const Game4Manager* manager = Game4Manager::instance;
    return manager && ((manager->goldScrn && manager->goldScrn->activeSelf()) ||
                       (manager->losescr && manager->losescr->activeSelf()));
}

bool Game4Spinner::LuckySpinner() {
    // Start() stands last because it takes the bet: a pull refused for running reels or an open
    // result costs nothing.
    if (running() || resultShowing() || !round_.Start(Bet(), CoinsSelected)) {
        return false;
    }
    for (int reel = 0; reel < 3; ++reel) {
        // The symbols at rest are hidden first, since Reel() hides only images it has shown
        // itself; an old one would stay lit behind the flicker.
        Show(Holder(reel)[static_cast<size_t>(StopIndex(reel))], false);
    }
    GameManager::instance->Game4Spin();
    // Set before the routines start, because each one subtracts itself when it stops.
    reelsRunning_ = 3;
    for (int reel = 0; reel < 3; ++reel) {
        StartRoutine(Reel(reel));
    }
    Show(game4panel, false);
    Show(nav, false);
    if (SoundManager::instance) {
        SoundManager::instance->Game4LuckySpinnerSound();
    }
    return true;
}

Routine Game4Spinner::Reel(int reel) {
    std::array<Node*, 7>& images = Holder(reel);
    int pick = 0;
    for (int i = 0; i < kPicks; ++i) {
        // The pick indexes a reel's seven images, so it has to stay within 0 to 6.
        pick = Random::Range(0, 7);
        Show(images[static_cast<size_t>(pick)], true);
        co_await Seconds(kPickSeconds);
        Show(images[static_cast<size_t>(pick)], false);
    }
    // The loop has just hidden the last pick, so it is shown again as the resting symbol. Forty
    // picks of 0.1 s make this about 4 s after the start.
    Show(images[static_cast<size_t>(pick)], true);
    StopIndex(reel) = pick;
    StopName(reel) = images[static_cast<size_t>(pick)] ? images[static_cast<size_t>(pick)]->name()
                                                       : std::string();
    --reelsRunning_;
    if (SoundManager::instance) {
        SoundManager::instance->PlayEffect(SoundBank::Get("reel_stop"));
    }
    // All reels make equally many waits and this one is started last; the settlement relies on the
    // other two having stored their stops by now.
    if (reel == 2) {
        if (SoundManager::instance) {
            SoundManager::instance->StopMusic();
        }
        // Settled before the screen opens, because ShowGoldScrn() reads the balance for its label.
        round_.Settle(SpinnerPayTable::Evaluate(holder1ImageIndex, holder2ImageIndex,
                                                holder3ImageIndex, CoinsSelected)
                          .win);
        if (Game4Manager::instance) {
            Game4Manager::instance->ShowGoldScrn(CoinsSelected);
        }
    }
}

void Game4Spinner::ResetGame() {
    if (running()) {
        return;
    }
    RaiseHandle(true);
    Bet().SetFieldText(BetRules::ForGame(4).resetBet);
}

void Game4Spinner::CloseResult() {
    Game4Manager* manager = Game4Manager::instance;
    if (manager) {
        manager->goldScrnToggle();
        // goldScrnToggle() closes only the win screen, so the lose screen is hidden here.
        Show(manager->losescr, false);
    }
    RaiseHandle(true);
    Show(game4panel, true);
    Show(nav, true);
    if (Game4HandleController::instance) {
        Show(Game4HandleController::instance->bttns, true);
    }
    if (SoundManager::instance) {
        SoundManager::instance->GameBgSound();
    }
}

void Game4Spinner::AutoBet() {
    if (running()) {
        return;
    }
    // The quick bet pulls through the handle controller rather than calling LuckySpinner();
    // without a controller the callback returns false and no reel starts.
    Bet().Quick(BetRules::ForGame(4).quickBet, [] {
        return Game4HandleController::instance && Game4HandleController::instance->CallLuckySpin();
    });
}

} // namespace gild
