#pragma once
// LoadScene: the ad-aware scene changer on home and navigation buttons. Going anywhere it
// puts a fresh banner at the bottom of the screen; going home (scene 1) it asks for an
// interstitial from the second trip on ("first_play" is 1), under the advertising
// service's 40 s gate. Then it stores the scene it leaves in "lastscene" and loads `l`.
// Without an advertising service (a test scene) only the navigation happens.

#include "engine/Behaviour.h"

namespace gild {

class LoadScene : public Behaviour {
public:
    /// The home scene's build index.
    static constexpr int kHome = 1;
    void LoadNewScene(int l);
};

} // namespace gild
