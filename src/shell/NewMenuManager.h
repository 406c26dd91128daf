#pragma once
// NewMenuManager: the main menu of the home scene.
//
// When the scene starts it, in this order:
//   1. hides the login panel when the player has closed it once ("Login" = 1); otherwise
//      the welcome voice plays 8 s later (on every visit until the panel is closed);
//   2. empties the zombie slot's mini-game bar;
//   3. reads the gold (10000000 on a first launch) and stores it back;
//   4. starts the splash timer (the splash hides 3 s later);
//   5. stores "LastScene" = 0, so the coin shop opened from here returns here;
//   6. hides the splash;
//   7. on a later visit of this run: plays the menu music at once and hides the intro;
//      on the first visit: hides the menu canvas, shows it (with the splash) 5 s later,
//      starts the music 7 s later and, for a returning player, says "welcome back" 8 s
//      later, while the intro (`VideoObj`) plays;
//   8. shows the slot menu when the player came back from a slot machine;
//   9. unlocks the slot buttons by the number of zombie-slot spins and stores the slot
//      level: the larger of the stored level and the unlock table's, so the levels won
//      in the slot machines are never taken away.
// Every frame the back key (Escape) quits the game.
//
// The panel actions bound to buttons play the click first (except Pirates_ComingSoon)
// and then show their element when given true and hide it when given false.

#include "engine/Behaviour.h"
#include "engine/RoutineRunner.h"

#include <array>
#include <cstdint>
#include <vector>

namespace gild {

class AudioSource;
class Button;
class Node;

class NewMenuManager : public Behaviour {
public:
    // --- screen elements, set in the scene ---------------------------------------------
    Node* Splash = nullptr;
    Node* SlotMenu = nullptr;
    Node* loadingscreen = nullptr;
    Node* PiratesComingSoon = nullptr;
    Node* LoginPanel = nullptr;
    Node* MainCanvas = nullptr;
    Node* VideoObj = nullptr;
    Node* SettingsPanel = nullptr;
    Node* HowToPanel = nullptr;
    Node* AboutUsPanel = nullptr;
    Node* ComingSoonPanel = nullptr;
    Node* Coingame = nullptr;
    Node* Dicegame = nullptr;
    Node* Slotgame = nullptr;
    Node* Wheelgame = nullptr;

    // --- sounds, set in the scene ------------------------------------------------------
    AudioSource* bttnsound = nullptr;         ///< plays the button click
    AudioSource* Backsound = nullptr;         ///< the menu's background music
    AudioSource* welcomesound = nullptr;      ///< "Welcome to Gildmere Casino"
    AudioSource* welcomeagainsound = nullptr; ///< "Welcome back to Gildmere Casino"

    /// The slot buttons and their locks, index-aligned (at least 7 each).
    std::vector<Button*> SlotButtons;
    std::vector<Node*> Locks;

    /// The gold read when the menu started.
    int32_t gold = 0;

    // --- class-wide values of the run --------------------------------------------------
    /// 0 until the main menu first starts in this run; the intro plays only then.
    static int firsttime;
    /// 1 when the player came back from a slot machine through its menu action: the menu
    /// opens with its slot menu shown. The slot menu toggle sets it back to 0.
    static int fromslot;

    /// One row of the slot-button unlock table: at least `spins` on the zombie slot
    /// unlock button `index` and mean slot level `level`.
    struct UnlockRow {
        int32_t spins;
        int index;
        int32_t level;
    };
    /// The unlock table; before any row passes the level is 1.
    static constexpr std::array<UnlockRow, 7> kUnlockTable = {
        {{50, 0, 2}, {100, 1, 3}, {200, 2, 4}, {250, 3, 5}, {300, 4, 6}, {350, 5, 7}, {400, 6, 8}}};
    /// The slot level the unlock table gives for a number of zombie-slot spins.
    static int32_t UnlockedLevel(int32_t spins);

    // --- hooks -------------------------------------------------------------------------
    void OnStart() override;

    // --- panel actions (bound to buttons) ----------------------------------------------
    void SettingsONOFF(bool value);
    void HowToOnOFF(bool value);
    void AboutUsOnOff(bool value);
    void ComingSoonOnOff(bool value);
    void CoingameONOFF(bool value);
    void DiceGameONOFF(bool value);
    void SlotgameONOFF(bool value);
    void WheelONOFF(bool value);
    /// Shows or hides the slot menu; either way the menu stops opening on it.
    void SlotActivve(bool value);
    /// The notice that the pirate machine is coming soon (no click sound).
    void Pirates_ComingSoon(bool value);

    // --- other actions -----------------------------------------------------------------
    /// Shows the loading screen (while a scene changer waits to load).
    void loading();
    /// Shows the splash 0.3 s from now.
    void SplashActive();
    /// Closes the login panel for good: the player plays as a guest.
    void loginfalse();

    // --- run by delayed calls ----------------------------------------------------------
    void welcome();
    void welcomeagain();
    void BackSoundActive();
    /// Restarts the splash timer and shows the splash and the menu canvas.
    void canvasactive();

    /// The button click, when sound is on (pop-ups built outside the menu use it too).
    void PlayClick();

private:
    void ShowPanel(Node* panel, bool value);
    void StartSplashTimer();
    Routine SplashTimer();
    void ShowSplashNow();
    void UnlockSlots();

    RoutineHandle splashTimer_;
};

} // namespace gild
