#pragma once
// LoadingScreen: the loading screen that opens home. When the scene starts it sets the game
// speed to 1 and shows each of `objectsToActivate` in list order, waiting
// `activationDelay` after each; 0.5 s after the last it loads the home scene (1).

#include "engine/Behaviour.h"

#include <vector>

namespace gild {

class Node;

class LoadingScreen : public Behaviour {
public:
    std::vector<Node*> objectsToActivate; ///< set in the scene, shown one after another
    float activationDelay = 0.03f;        ///< seconds after each

    void OnStart() override;

private:
    Routine ShowAll();
};

} // namespace gild
