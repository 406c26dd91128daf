#pragma once
// SceneManagment: a scene changer for buttons. LoadScene plays the click and opens the
// button's scene 3 s later (time for a loading screen to show).

#include "engine/Behaviour.h"
#include "engine/RoutineRunner.h"

namespace gild {

class AudioSource;

class SceneManagment : public Behaviour {
public:
    /// The click, set in the scene.
    AudioSource* bttnsound = nullptr;
    /// Seconds between the press and the load.
    static constexpr float kDelay = 3.0f;

    /// Plays the click, then loads scene `sceneno` after kDelay seconds. A second press
    /// while one waits takes its place, so the last choice is the one that opens.
    void LoadScene(int sceneno);

private:
    Routine LoadLater(int sceneno);
    RoutineHandle pending_;
};

} // namespace gild
