/*
 * Keeps one music object alive across scenes and applies the shared bgOn flag to its volume each
 * frame.
 */
#include "shell/musicnotdestroy.h"

#include "engine/Node.h"
#include "engine/audio/AudioSource.h"

namespace gild {

int musicnotdestroy::bgOn = 1;

AudioSource* musicnotdestroy::Playing() {
    for (musicnotdestroy* m : FindObjects<musicnotdestroy>()) {
        // Persistence tells the surviving instance from a newly loaded copy that has not yet
        // removed itself.
        if (m->node().persistent()) {
            return m->bgmusic;
        }
    }
    return nullptr;
}

void musicnotdestroy::OnStart() {
    // The count includes this object, so more than 1 means another already exists.
    if (FindObjects<musicnotdestroy>().size() > 1) {
        node().Destroy();
        return;
    }
    node().Persist();
}

void musicnotdestroy::OnFrame() {
    if (bgmusic) {
        bgmusic->SetVolume(bgOn != 0 ? kVolume : 0.0f);
    }
}

} // namespace gild
