#include "shell/Soundcontroller.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "shell/SavedKeys.h"
#include "shell/musicnotdestroy.h"

namespace gild {
namespace {
// Scene references are optional; a null one is skipped.
void Show(Node* n, bool value) {
    if (n) {
        n->SetActive(value);
    }
}
} // namespace

void Soundcontroller::OnStart() {
    // The player's one sound setting decides, once it was ever stored (1 = sound on).
    if (saved::Has(saved::Sound)) {
        soundcontrol = saved::SoundOn() ? 0 : 1;
    }
    if (soundcontrol == 1) {
        ShowMuted();
    } else {
        ShowUnmuted(false); // `sounds` keeps the state the scene gave it
    }
}

void Soundcontroller::soundOnOff() {
    ++soundcontrol;
    Log::Info("h");
    if (soundcontrol == 1) {
        ShowMuted();
        saved::SetSoundOn(false);
    } else {
        soundcontrol = 0;
        ShowUnmuted(true);
        saved::SetSoundOn(true);
    }
}

void Soundcontroller::ShowMuted() {
    Show(soundimageOn, true);
    Show(soundimageOff, false);
    Show(sounds, false);
    musicnotdestroy::bgOn = 0;
}

void Soundcontroller::ShowUnmuted(bool showSounds) {
    Show(soundimageOn, false);
    Show(soundimageOff, true);
    if (showSounds) {
        Show(sounds, true);
    }
    musicnotdestroy::bgOn = 1;
}

} // namespace gild
