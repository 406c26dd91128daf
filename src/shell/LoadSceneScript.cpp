/*
 * Switches scenes through one saved index: loadScene records the active scene before requesting
 * the next, and whichSceneLoad reads that record without changing it.
 */
#include "shell/LoadSceneScript.h"

#include "engine/Scenes.h"
#include "engine/audio/AudioSource.h"
#include "shell/SavedKeys.h"

namespace gild {

void LoadSceneScript::loadScene(int SceneNo) {
    saved::Set(saved::lastscene, Scenes::Active().index);
    if (btnsound && btnsound->isActiveAndEnabled()) {
        btnsound->Play();
    }
    Scenes::Load(SceneNo);
}

void LoadSceneScript::whichSceneLoad() {
    sceneToGo = saved::Get(saved::lastscene, saved::lastscene.backAction);
    Scenes::Load(sceneToGo);
}

} // namespace gild
