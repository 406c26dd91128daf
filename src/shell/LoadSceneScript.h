#pragma once
// LoadSceneScript: a scene changer for buttons on the slot side. loadScene remembers the
// scene being left in "lastscene" and opens the button's scene at once; whichSceneLoad is
// the back action that returns there.

#include "engine/Behaviour.h"

namespace gild {

class AudioSource;

class LoadSceneScript : public Behaviour {
public:
    /// The click, set in the scene.
    AudioSource* btnsound = nullptr;
    /// The scene the back action last sent the player to.
    int sceneToGo = 0;

    /// Stores the active scene's build index in "lastscene", plays the click and loads
    /// scene `SceneNo`.
    void loadScene(int SceneNo);
    /// Loads the scene stored in "lastscene" (the home scene when none is stored).
    void whichSceneLoad();
};

} // namespace gild
