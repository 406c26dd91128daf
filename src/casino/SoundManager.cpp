/*
 * Plays the hub's sounds and applies the saved sound setting. Switch is the one place that changes
 * on_, the three sources and the icons together, and each method that starts a sound checks on_
 * first, so games can call them without asking whether sound is on.
 */
#include "casino/SoundManager.h"

#include "engine/Node.h"
#include "engine/audio/AudioSource.h"
#include "platform/Prefs.h"
#include "shell/SavedKeys.h"

namespace gild {

SoundManager* SoundManager::instance = nullptr;

void SoundManager::OnStart() {
    if (!instance) {
        instance = this;
    }
    // Must come before the music: PlayClip does nothing while on_ is false or the source is
    // disabled.
    Switch(saved::SoundOn());
    if (on_) {
        GameBgSound();
    }
}

void SoundManager::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void SoundManager::PlaySound() {
    saved::SetSoundOn(true);
    Switch(true);
    // A clip already playing, such as the wheel's, is left to go on.
    if (musicSource && !musicSource->isPlaying()) {
        GameBgSound();
    }
}

void SoundManager::MuteSound() {
    saved::SetSoundOn(false);
    Switch(false);
}

void SoundManager::Switch(bool on) {
    on_ = on;
    for (AudioSource* s : {musicSource, Winmusicsoure, losemusicsource}) {
        if (s) {
            s->SetEnabled(on);
            s->SetMute(!on);
        }
    }
    for (size_t i = 0; i < soundIcons.size(); ++i) {
        if (soundIcons[i]) {
            soundIcons[i]->SetActive(on);
        }
        if (MuteIcons[i]) {
            MuteIcons[i]->SetActive(!on);
        }
    }
}

void SoundManager::PlayClip(int index) {
    if (!on_ || !musicSource || !musicSource->isActiveAndEnabled()) {
        return;
    }
    musicSource->SetClip(sounds[static_cast<size_t>(index)]);
    // Only the background music loops. A game's clip plays once, and the music returns when
    // GameBgSound is called again.
    musicSource->SetLoop(index == 0);
    musicSource->Play();
}

void SoundManager::PlayWin() {
    if (on_ && Winmusicsoure && Winmusicsoure->isActiveAndEnabled()) {
        Winmusicsoure->Play();
    }
}

void SoundManager::PlayLose() {
    if (on_ && losemusicsource && losemusicsource->isActiveAndEnabled()) {
        losemusicsource->Play();
    }
}

void SoundManager::PlayEffect(const AudioClipPtr& clip) {
    if (on_ && Winmusicsoure && Winmusicsoure->isActiveAndEnabled()) {
        Winmusicsoure->PlayOneShot(clip);
    }
}

void SoundManager::StopMusic() {
    if (musicSource) {
        musicSource->Stop();
    }
}

} // namespace gild
