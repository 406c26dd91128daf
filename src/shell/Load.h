#pragma once
// Load: a start-up loader that opens the home scene 2 s after its scene starts.

#include "engine/Behaviour.h"

namespace gild {

class Load : public Behaviour {
public:
    /// Seconds from the scene's start to the home scene.
    static constexpr float kDelay = 2.0f;

    void OnStart() override;
    /// Opens the home scene (build index 1).
    void LoadScene();
};

} // namespace gild
