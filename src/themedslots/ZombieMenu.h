#pragma once
// ZombieMenu: the in-slot menu of the themed slot screens, through which they go home or
// open other scenes.
//
//   home()          a bottom banner is asked for; the first trip home stores
//                   "first_play" 1 without an interstitial, every later one asks for one;
//                   then the home scene (1) loads
//   newscene(n)     stores "lastscene" (this scene's build index) and the main menu's
//                   `fromslot` flag (so it opens on its slot menu), then loads scene n
//
// When the scene starts the game speed goes back to 1 (the mini-game reels slow it).
// `beforeLeave` runs first on either way out (the slots store their credit there). With a
// `machine`, a way out asked for while a spin is being played waits until it is settled.

#include "engine/Behaviour.h"
#include "engine/audio/AudioClip.h"

#include <functional>

namespace gild {

class AudioSource;
class SlotMachineCore;

class ZombieMenu : public Behaviour {
public:
    AudioSource* audio = nullptr;
    AudioClipPtr bttnsound;
    std::function<void()> beforeLeave;
    SlotMachineCore* machine = nullptr;

    void home();
    void newscene(int sceneno);

    void OnStart() override;
};

} // namespace gild
