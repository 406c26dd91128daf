/*
 * Runs the main menu of the home scene. At start it restores saved progress, follows either the
 * timed first-visit schedule or the immediate later-visit path, and unlocks slot buttons from the
 * spin count. Afterwards it answers button actions, which mostly go through ShowPanel, and the
 * delayed calls queued at start. Two statics carry state between visits within a run, while gold,
 * level and login live in the saved keys.
 */
#include "shell/NewMenuManager.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"
#include "shell/SavedKeys.h"
#include "shell/ZombieMiniBar.h"
#include "shell/musicnotdestroy.h"

#include <algorithm>

namespace gild {

// Static, so both outlast a single menu object: OnStart reads what an earlier visit or another
// scene left in them.
int NewMenuManager::firsttime = 0;
int NewMenuManager::fromslot = 0;

namespace {
constexpr float kWelcomeDelay = 8.0f;
constexpr float kCanvasDelay = 5.0f;
constexpr float kMusicDelay = 7.0f;
constexpr float kSplashTime = 3.0f;
constexpr float kSplashActiveDelay = 0.3f;

// An element left unset in the scene is skipped, so callers need no null check.
void Show(Node* element, bool value) {
    if (element) {
        element->SetActive(value);
    }
}

void PlayClip(AudioSource* source) {
    if (source && source->isActiveAndEnabled()) {
        source->Play();
    }
}
} // namespace

int32_t NewMenuManager::UnlockedLevel(int32_t spins) {
    int32_t level = 1;
    // The rows rise in spins, so the last row passed wins: 260 spins pass 50, 100, 200 and 250 and
    // give level 5, while 49 pass none and give 1.
    for (const UnlockRow& row : kUnlockTable) {
        if (spins >= row.spins) {
            level = row.level;
        }
    }
    return level;
}

void NewMenuManager::OnStart() {
    // A later visit brings its own copy of the background music, which has just removed
    // itself; the menu's music is the one that plays on from the first visit.
    if (Backsound && Backsound->node().destroyPending()) {
        Backsound = musicnotdestroy::Playing();
    }

    const bool loggedIn = saved::Get(saved::Login, 0) == 1;
    if (loggedIn) {
        Show(LoginPanel, false);
    } else {
        CallLater(&NewMenuManager::welcome, kWelcomeDelay);
    }

    ZombieMiniBar::miniloadvalue = 0.0f;

    gold = saved::Get(saved::NewAllGold, saved::NewAllGold.mainMenu);
    // Storing the value just read makes the menu's default the real balance, so a later read no
    // longer depends on the default its caller passes.
    saved::Set(saved::NewAllGold, gold);

    StartSplashTimer();

    saved::Set(saved::LastScene, 0);

    Show(Splash, false);

    if (firsttime != 0) {
        BackSoundActive();
        Show(VideoObj, false);
    } else {
        // Set before the delayed calls run, so leaving and reopening the menu within those seconds
        // already counts as a later visit.
        firsttime = 1;
        Show(MainCanvas, false);
        CallLater(&NewMenuManager::canvasactive, kCanvasDelay);
        CallLater(&NewMenuManager::BackSoundActive, kMusicDelay);
        // The other voice is queued only when not logged in, so a single start never queues both.
        if (loggedIn) {
            CallLater(&NewMenuManager::welcomeagain, kWelcomeDelay);
        }
    }

    Show(SlotMenu, fromslot != 0);

    UnlockSlots();
}

void NewMenuManager::UnlockSlots() {
    // Both lists are indexed by the table's rows below. If either is too short, the method returns
    // before touching a button, a lock or the stored level.
    if (!GILD_ASSERT(SlotButtons.size() >= kUnlockTable.size() &&
                         Locks.size() >= kUnlockTable.size(),
                     "the main menu needs 7 slot buttons and 7 locks")) {
        return;
    }
    int32_t tableLevel = 1;
    for (const UnlockRow& row : kUnlockTable) {
        if (saved::Get(saved::noofgames, 0) >= row.spins) {
            if (Button* b = SlotButtons[static_cast<size_t>(row.index)]) {
                b->interactable = true;
            }
            Show(Locks[static_cast<size_t>(row.index)], false);
            tableLevel = row.level;
        }
    }
    // The slot machines raise the level past the table's; the menu never takes that back.
    const int32_t stored = saved::Get(saved::Level, saved::Level.mainMenu);
    // With 120 spins the table gives 3: a stored level of 6 stays 6, and a stored 1 becomes 3.
    saved::Set(saved::Level, std::max(stored, tableLevel));
}

// --- panels ----------------------------------------------------------------------------

void NewMenuManager::PlayClick() {
    if (bttnsound && bttnsound->isActiveAndEnabled()) {
        bttnsound->Play();
    }
}

void NewMenuManager::ShowPanel(Node* panel, bool value) {
    PlayClick();
    Show(panel, value);
}

void NewMenuManager::SettingsONOFF(bool value) {
    ShowPanel(SettingsPanel, value);
}
void NewMenuManager::HowToOnOFF(bool value) {
    ShowPanel(HowToPanel, value);
}
void NewMenuManager::AboutUsOnOff(bool value) {
    ShowPanel(AboutUsPanel, value);
}
void NewMenuManager::ComingSoonOnOff(bool value) {
    ShowPanel(ComingSoonPanel, value);
}
void NewMenuManager::CoingameONOFF(bool value) {
    ShowPanel(Coingame, value);
}
void NewMenuManager::DiceGameONOFF(bool value) {
    ShowPanel(Dicegame, value);
}
void NewMenuManager::SlotgameONOFF(bool value) {
    ShowPanel(Slotgame, value);
}
void NewMenuManager::WheelONOFF(bool value) {
    ShowPanel(Wheelgame, value);
}
void NewMenuManager::SlotActivve(bool value) {
    ShowPanel(SlotMenu, value);
    fromslot = 0;
}
void NewMenuManager::Pirates_ComingSoon(bool value) {
    Show(PiratesComingSoon, value);
}

// --- other actions ---------------------------------------------------------------------

void NewMenuManager::loading() {
    Show(loadingscreen, true);
}

void NewMenuManager::SplashActive() {
    CallLater(&NewMenuManager::ShowSplashNow, kSplashActiveDelay);
}

void NewMenuManager::ShowSplashNow() {
    Show(Splash, true);
}

void NewMenuManager::loginfalse() {
    Show(LoginPanel, false);
    saved::Set(saved::Login, 1);
}

void NewMenuManager::welcome() {
    PlayClip(welcomesound);
}

void NewMenuManager::welcomeagain() {
    PlayClip(welcomeagainsound);
}

void NewMenuManager::BackSoundActive() {
    // The music loops on from an earlier visit: starting it again would jump to its
    // beginning.
    if (Backsound && !Backsound->isPlaying()) {
        PlayClip(Backsound);
    }
}

void NewMenuManager::canvasactive() {
    // The timer from OnStart ran out at 3 s, before the canvas appeared at 5 s. A new one is
    // needed to hide the splash shown here, at about 8 s.
    StartSplashTimer();
    Show(Splash, true);
    Show(MainCanvas, true);
}

void NewMenuManager::StartSplashTimer() {
    // Only one timer may be pending: an older one left running would hide a newly shown splash
    // before its full 3 s.
    StopRoutine(splashTimer_);
    splashTimer_ = StartRoutine(SplashTimer());
}

Routine NewMenuManager::SplashTimer() {
    co_await Seconds(kSplashTime);
    Show(Splash, false);
}

} // namespace gild
