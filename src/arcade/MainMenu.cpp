/*
 * Draws the runner's menu and keeps its music in step with the saved sound switch. OnStart
 * restores the time scale and starts or silences the music, OnFrame enforces the switch and the
 * loop, and OnDrawGui acts on a click right where it draws the button. `menuAS` must be set before
 * OnStart runs.
 */
#include "arcade/MainMenu.h"

#include "arcade/ArcadeStyle.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "platform/Prefs.h"
#include "shell/SavedKeys.h"

#include <string>

namespace gild {

int MainMenu::BestThisRun = 0;

void MainMenu::OnStart() {
    Time::SetScale(1); // a run that ended in a crash stops time; the menu starts it again
    if (saved::SoundOn()) {
        menuAS->Play();
    } else {
        menuAS->Stop();
    }
}

void MainMenu::OnFrame() {
    if (saved::SoundOn()) {
        if (menuAS->time() >= 8.0) {
            menuAS->Stop();
            menuAS->Play(); // the music loops its first 8 s
        }
    } else {
        menuAS->Stop();
    }
}

void MainMenu::OnDrawGui(Gui& gui) {
    gui.Box({0, 0, 1, 1}, bgStyle);
    gui.Label({0.1f, 0.14f, 0.8f, 0.16f}, "ROAD RUNNER", arcade_style::Title(96));
    gui.Label({0.1f, 0.31f, 0.8f, 0.06f}, "Jump the crates, grab the coins",
              arcade_style::Caption(32));
    gui.Label({0.1f, 0.37f, 0.8f, 0.05f}, "Space, Up or a click to jump",
              arcade_style::Caption(24));
    if (gui.Button({0.03f, 0.05f, 0.12f, 0.1f}, "HOME", arcade_style::PurpleButton(26))) {
        Scenes::Load(1);
    }
    if (gui.Button(kPlayButton, "PLAY", playStyle)) {
        Scenes::Load("Game");
    }
    // Starts at zero, so the badge stays hidden until a run has set a best score.
    if (BestThisRun > 0) {
        gui.Box({0.375f, 0.77f, 0.25f, 0.07f}, arcade_style::PurpleButton(26),
                "BEST RUN " + std::to_string(BestThisRun));
    }
    // Read once, so the label, the style and the action on a click all follow the same state.
    const bool playing = menuAS->isPlaying();
    if (gui.Button({0.85f, 0.05f, 0.1f, 0.1f}, playing ? "SOUND ON" : "SOUND OFF",
                   playing ? soundUnmute : soundMute)) {
        if (playing) {
            menuAS->Stop();
            saved::SetSoundOn(false);
        } else {
            menuAS->Play();
            // Has to go with Play: OnFrame stops the music on any frame that finds the switch off.
            saved::SetSoundOn(true);
        }
        Prefs::Save();
    }
}

} // namespace gild
