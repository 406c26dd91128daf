/*
 * Lets the player mute music and sound or leave for the lobby. OnEnable sets both toggles from
 * VexaSetting; the toggle handlers write the other way, storing 0 or 100 and saving at once. The
 * scale is inverted: a toggle that is on stands for volume 0.
 */
#include "slotkit/UISGOption.h"

#include "economy/AdManager.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/ui/Toggle.h"
#include "slotkit/KitDialog.h"
#include "slotkit/VexaAudioManager.h"
#include "slotkit/VexaSetting.h"

namespace Vexa {

UISGOption* UISGOption::instance = nullptr;

void UISGOption::OnWake() {
    instance = this;
    node().SetActive(false);
}

void UISGOption::OnDestroy() {
    // Another instance may have registered itself since; it must stay reachable.
    if (instance == this) {
        instance = nullptr;
    }
}

void UISGOption::OnEnable() {
    if (uiMusicToggle) {
        // Any volume other than 0 shows as not muted.
        uiMusicToggle->SetIsOn(VexaSetting::MusicVolume == 0, false);
    }
    if (uiSoundToggle) {
        uiSoundToggle->SetIsOn(VexaSetting::SoundVolume == 0, false);
    }
}

void UISGOption::Show() {
    if (instance) {
        KitDialogShow(*instance, instance->Dialog);
    }
}

void UISGOption::MusicToggled(bool on) {
    VexaAudioManager::SoundPlay(0);
    VexaSetting::MusicVolume = on ? 0 : 100;
    VexaSetting::Save();
    if (on) {
        VexaAudioManager::MusicStop();
    } else if (!VexaAudioManager::MusicIsPlaying()) {
        VexaAudioManager::MusicPlay();
    }
}

void UISGOption::SoundToggled(bool on) {
    VexaAudioManager::SoundPlay(0);
    VexaSetting::SoundVolume = on ? 0 : 100;
    VexaSetting::Save();
}

void UISGOption::OnButtonMenu() {
    VexaAudioManager::SoundPlay(0);
    if (gild::AdManager* ads = gild::AdManager::Instance) {
        ads->ShowBannerAd();
    }
    gild::Scenes::Load("Game_Lobby");
}

void UISGOption::OnButtonContinue() {
    VexaAudioManager::SoundPlay(0);
}

void UISGOption::Hide() {
    KitDialogHide(*this);
}

} // namespace Vexa
