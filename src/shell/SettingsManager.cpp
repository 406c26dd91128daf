/*
 * Keeps the sound and music switches in step in three places: the stored flags, the on/off images
 * and the mute state of the audio sources. The flags are read at wake-up; from then on the two
 * members hold the state, and each toggle writes its own flag back. Sources are found through the
 * names of their objects, and the lookup has to come before muting, because muting works on the
 * lists it fills.
 */
#include "shell/SettingsManager.h"

#include "engine/Node.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "platform/Prefs.h"
#include "shell/SavedKeys.h"
#include "shell/WebLink.h"

namespace gild {
namespace {

// Shows exactly one image of the pair; either may be missing from the scene.
void ShowPair(Node* on, Node* off, bool isOn) {
    if (on) {
        on->SetActive(isOn);
    }
    if (off) {
        off->SetActive(!isOn);
    }
}

std::vector<AudioSource*> SourcesUnder(Node* object) {
    if (!object) {
        // An empty list makes muting a no-op when the scene has no such object.
        return {};
    }
    return object->GetAllInChildren<AudioSource>(true);
}

void MuteAll(const std::vector<AudioSource*>& sources, bool mute) {
    for (AudioSource* s : sources) {
        s->SetMute(mute);
    }
}

} // namespace

void SettingsManager::OnWake() {
    // Only a stored 1 counts as on; any other number reads as off.
    isSoundOn = saved::Get(saved::Sound, saved::Sound.settingsPanel) == 1;
    isMusicOn = saved::Get(saved::Music, saved::Music.settingsPanel) == 1;
    RefreshImages();
    if (soundButton) {
        soundButton->onClick.AddListener(this, [this] { ToggleSound(); });
    }
    if (musicButton) {
        musicButton->onClick.AddListener(this, [this] { ToggleMusic(); });
    }
    if (privacyPolicyButton) {
        privacyPolicyButton->onClick.AddListener(this, [this] { OpenPrivacyPolicy(); });
    }
}

void SettingsManager::OnEnable() {
    // Looks the sources up on each enable, since they may have changed while the panel was closed.
    FindSources();
    ApplyMute();
    RefreshImages();
}

void SettingsManager::OnStart() {
    // Repeats the lookup to catch sources created between enabling and start.
    FindSources();
    ApplyMute();
}

void SettingsManager::FindSources() {
    soundObject = FindByName("Sound");
    musicObject = FindByName("Music");
    soundSources = SourcesUnder(soundObject);
    musicSources = SourcesUnder(musicObject);
}

void SettingsManager::ApplyMute() {
    // The members mean "on" and the sources take "mute", hence the negation.
    MuteAll(soundSources, !isSoundOn);
    MuteAll(musicSources, !isMusicOn);
}

void SettingsManager::RefreshImages() {
    ShowPair(soundImageOn, soundImageOff, isSoundOn);
    ShowPair(musicImageOn, musicImageOff, isMusicOn);
}

void SettingsManager::ToggleSound() {
    isSoundOn = !isSoundOn;
    saved::Set(saved::Sound, isSoundOn ? 1 : 0);
    // Saves at once, so the choice does not wait for a later save.
    Prefs::Save();
    RefreshImages();
    // Looked up again: a source collected earlier may have left with its object since.
    FindSources();
    MuteAll(soundSources, !isSoundOn);
}

void SettingsManager::ToggleMusic() {
    isMusicOn = !isMusicOn;
    saved::Set(saved::Music, isMusicOn ? 1 : 0);
    Prefs::Save();
    RefreshImages();
    FindSources();
    MuteAll(musicSources, !isMusicOn);
}

void SettingsManager::OpenPrivacyPolicy() {
    const WebLink::Result r = WebLink::Open(privacyPolicyUrl);
    // The status label is optional; the link is opened either way.
    if (privacyStatus) {
        privacyStatus->SetText(r == WebLink::Result::Opened
                                   ? "The privacy policy opened in your browser."
                                   : "The privacy policy could not be opened here.");
    }
}

} // namespace gild
