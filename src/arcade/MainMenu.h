#pragma once
// MainMenu: the obstacle runner's menu, drawn with the immediate-mode layer: a full-screen
// backdrop, a play button (centred) that opens the run, and a sound button.
//
// The menu's music loops its first 8 s while the "sound" switch is on. The sound button
// shows the music's state: pressed while it plays it stops the music and stores "sound" 0,
// otherwise it plays the music and stores "sound" 1; the store is saved at once. The first
// start ever stores "sound" 1.

#include "engine/Behaviour.h"
#include "engine/gui/Gui.h"

namespace gild {

class AudioSource;

class MainMenu : public Behaviour {
public:
    GuiStyle bgStyle;              ///< the full-screen backdrop
    GuiStyle playStyle;            ///< the play button
    GuiStyle soundUnmute;          ///< the sound button while the music plays
    GuiStyle soundMute;            ///< the sound button while it is silent
    AudioSource* menuAS = nullptr; ///< the menu music
    /// The play button, centred across the screen (fractions of the screen).
    static constexpr GuiRect kPlayButton{0.35f, 0.6f, 0.3f, 0.15f};

    /// The best score of this run of the game, shown under the play button (the runner
    /// keeps no score in the store).
    static int BestThisRun;

    void OnStart() override;
    void OnFrame() override;
    void OnDrawGui(Gui& gui) override;
};

} // namespace gild
