/*
 * Plays effects through players that are created once on wake and reused in turn, and starts or
 * stops a separate music player. The static calls go through instance and do nothing without one,
 * so callers need no check of their own. The volume settings act only as on/off switches here.
 */
#include "slotkit/VexaAudioManager.h"

#include "engine/Node.h"
#include "engine/audio/AudioSource.h"
#include "slotkit/VexaSetting.h"

namespace Vexa {

VexaAudioManager* VexaAudioManager::instance = nullptr;

void VexaAudioManager::OnWake() {
    instance = this;
    // Emptying the ring first keeps its size at kPlayers if wake runs again.
    AudioSourcePool.clear();
    for (int i = 0; i < kPlayers; ++i) {
        gild::AudioSource* player = node().Add<gild::AudioSource>();
        player->SetLoop(false);
        AudioSourcePool.push_back(player);
    }
}

void VexaAudioManager::OnStart() {
    MusicPlay();
}

void VexaAudioManager::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void VexaAudioManager::SoundPlay(int32_t number) {
    if (VexaSetting::SoundVolume == 0 || !instance || number < 0 ||
        static_cast<size_t>(number) >= instance->audioClip.size()) {
        return;
    }
    // Passes the clip to the other overload, which repeats the switch and instance checks because
    // it can also be called directly.
    SoundPlay(instance->audioClip[static_cast<size_t>(number)]);
}

void VexaAudioManager::SoundPlay(const gild::AudioClipPtr& sound) {
    if (VexaSetting::SoundVolume == 0 || !instance || !sound) {
        return;
    }
    if (gild::AudioSource* player = instance->AudioSourcePop()) {
        player->SetClip(sound);
        player->SetVolume(1.0f);
        player->Play();
    }
}

void VexaAudioManager::SoundPlayCoroutine(int32_t number, float fDelay) {
    if (fDelay <= 0.0001f) {
        SoundPlay(number);
        return;
    }
    // Only the number is captured, so the sound switch, the instance and the clip are looked up
    // when the delay ends; sound switched off in the meantime silences the effect.
    CallLater([number] { SoundPlay(number); }, fDelay);
}

void VexaAudioManager::MusicPlay() {
    if (instance && instance->AudioSourceBGM && VexaSetting::MusicVolume != 0 &&
        instance->AudioSourceBGM->isActiveAndEnabled()) {
        instance->AudioSourceBGM->Play();
    }
}

// The music setting is not consulted, so music can still be stopped after it has been switched
// off.
void VexaAudioManager::MusicStop() {
    if (instance && instance->AudioSourceBGM) {
        instance->AudioSourceBGM->Stop();
    }
}

bool VexaAudioManager::MusicIsPlaying() {
    return instance && instance->AudioSourceBGM && instance->AudioSourceBGM->isPlaying();
}

gild::AudioSource* VexaAudioManager::AudioSourcePop() {
    if (AudioSourcePool.empty()) {
        return nullptr;
    }
    gild::AudioSource* player = AudioSourcePool.front();
    AudioSourcePool.pop_front();
    AudioSourcePool.push_back(player);
    return player;
}

} // namespace Vexa
