#include "shell/SceneManagment.h"

#include "engine/Scenes.h"
#include "engine/audio/AudioSource.h"

namespace gild {

void SceneManagment::LoadScene(int sceneno) {
    if (bttnsound && bttnsound->isActiveAndEnabled()) {
        bttnsound->Play();
    }
    StopRoutine(pending_);
    // Its pictures decode on the workers while the button's delay runs.
    Scenes::Prefetch(sceneno);
    pending_ = StartRoutine(LoadLater(sceneno));
}

Routine SceneManagment::LoadLater(int sceneno) {
    co_await Seconds(kDelay);
    Scenes::Load(sceneno);
}

} // namespace gild
