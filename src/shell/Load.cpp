/*
 * Schedules one delayed call that opens scene index 1.
 */
#include "shell/Load.h"

#include "engine/Scenes.h"

namespace gild {

void Load::OnStart() {
    CallLater(&Load::LoadScene, kDelay);
}

void Load::LoadScene() {
    Scenes::Load(1);
}

} // namespace gild
