#pragma once
// LobbyManager: the slot lobby. It shows the slot level and its bar, keeps slots 1 to 3
// behind locks, runs the coin meter that pays one credit each time it fills, greets a
// first-time player, and opens the chosen machine behind a loading bar.
//
// When the scene loads: `instance` ← this lobby; `totalCoins` ← "Credit" (0 when nothing
// is stored yet); 60 frames per second. When it starts: the game speed is 1; the level
// ("Level", 1) shows as "LEVEL n" with its bar ("LevelBar" + n, 0); a bought lock is
// hidden once the level reaches its threshold (slot 2 from level 10, slot 3 from 25,
// each on its own); on the first visit ever the banner hides, "welcome" ← 1 and the
// welcome screen replaces the lobby 1 s later; slot 1's lock hides when "lock1" is 1.
//
// Coin meter, every physics step: the meter fills by 0.01 (0.1 more while the screen is
// touched); when it is full it pays: `totalCoins` ← "Credit" (100000 when nothing is
// stored yet) + 1, stored and shown, the coin sound plays (a 30 ms vibration while
// touched) and the meter starts again. Untouched it pays every 101st step.
//
// Locks: slot 1 opens with a rewarded video (`Ad_Unlock`; the advertising service calls
// `Slot1Unlock` when the reward is earned). Slots 2 and 3 are bought with credit
// (`Slot2Unlock(price)`, `Slot3Unlock(price)`), offered only from their level, so a bought
// lock is never shown again; without the credit the player goes to the slot side's shop
// (scene 5) with "lastscene" ← the lobby's scene, so the shop's back returns to the lobby.
//
// `LoadScenes(scene)`: the lobby gives way to the loading cover, the top banner ad is
// asked for, and the scene loads in the background while the bar fills by a fifth of the
// load progress every frame; the new scene then replaces the lobby. A machine the game does
// not have yet says so and the lobby comes back.

#include "engine/Behaviour.h"
#include "engine/Scenes.h"

#include <cstdint>
#include <functional>
#include <string>

namespace gild {

class AudioSource;
class Image;
class Node;
class Text;

class LobbyManager : public Behaviour {
public:
    /// The lobby of the current scene; null when no lobby is open.
    static LobbyManager* instance;

    /// Levels from which the paid locks are offered (and a bought one hides).
    static constexpr int kSlot2Level = 10;
    static constexpr int kSlot3Level = 25;

    // --- set in the scene --------------------------------------------------------------
    AudioSource* coinsound = nullptr;
    Node* Loadingscreen = nullptr;  ///< the lobby's opening cover, hidden by LoadingOff
    Node* LoadingScreen2 = nullptr; ///< the cover shown while a machine loads
    Node* MainUIScreen = nullptr;
    Node* WheelObj = nullptr; ///< the turning wheel behind the meter, shown by LoadingOff
    Node* welcomeScreen = nullptr;
    Node* VidepAdbttn = nullptr; ///< the video button, hidden 2 s after it is pressed
    Node* PartyText = nullptr;   ///< the banner line, hidden on the first visit
    Text* coinstxt = nullptr;
    Text* leveltext = nullptr;
    AudioSource* ButtonSound = nullptr;
    AudioSource* purchasedsound = nullptr;
    Image* loadingBar = nullptr;
    Image* _image = nullptr; ///< the coin meter, filled 0..1
    Node* lock1 = nullptr;
    Node* lock2 = nullptr;
    Node* lock3 = nullptr;
    Image* LevelBar = nullptr;
    /// Says a short line to the player (a machine not in the game yet, no video ready).
    std::function<void(const std::string&)> notice;
    /// The unlock offers of slots 2 and 3, shown only from their level.
    Node* unlock2 = nullptr;
    Node* unlock3 = nullptr;

    // --- working values ----------------------------------------------------------------
    int32_t totalCoins = 0;

    void OnWake() override;
    void OnStart() override;
    void OnPhysicsStep() override;
    void OnFrame() override;
    void OnDestroy() override;

    // --- bound to controls (Slot1Unlock also by the advertising service) ---------------
    void LoadScenes(int sceneNo);
    void Ad_Unlock();
    void Slot1Unlock();
    void Slot2Unlock(int price);
    void Slot3Unlock(int price);
    void videoBttnPress();
    void LoadingOff();
    /// The welcome screen's button: back to the lobby.
    void WelcomeOff();

    // --- delayed calls -----------------------------------------------------------------
    void welcomepanelon();
    void bttnfalse();

    /// The level read when the scene started.
    int level() const { return level_; }

private:
    void PaidUnlock(int slot, int price, Node* lock);
    void Say(const std::string& line);
    int level_ = 1;
    AsyncLoad load_;
    bool loading_ = false;
};

} // namespace gild
