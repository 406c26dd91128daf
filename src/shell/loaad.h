#pragma once
// loaad: the launch scene's start-up loader. It sets the game speed back to normal and
// opens the home scene `k` seconds after its scene starts.

#include "engine/Behaviour.h"
#include "engine/RoutineRunner.h"

namespace gild {

class loaad : public Behaviour {
public:
    /// Seconds from the scene's start to the home scene (scene value; 3 by default).
    int k = 3;

    void OnStart() override;

private:
    Routine OpenHome();
};

} // namespace gild
