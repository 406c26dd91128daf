#pragma once
// VexaAudioManager: the kit's sound effects through a ring of 100 players, and its music.
//
//   VexaAudioManager::SoundPlay(2); // the reel-stop sound, unless sound is switched off
//
// The ring: every effect takes the first player and moves it to the end, so players are
// used in turn and at most 100 effects overlap (the 101st cuts the oldest). The kit's
// switches decide: VexaSetting::SoundVolume 0 mutes effects (the ring does not turn),
// VexaSetting::MusicVolume 0 keeps the music from starting.
//
// Lifecycle: when it wakes it becomes `instance` and makes its 100 players on its own
// node; when the scene starts the music plays. Effect numbers the kit uses: 0 button
// click, 2 reel stop, 3 banner and double-up win.

#include "engine/Behaviour.h"
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace gild {
class AudioSource;
}

namespace Vexa {

class VexaAudioManager : public gild::Behaviour {
public:
    static constexpr int kPlayers = 100;

    /// The audio component that woke last; nullptr once it is destroyed.
    static VexaAudioManager* instance;

    /// The effects by number (scene data).
    std::vector<gild::AudioClipPtr> audioClip;
    /// The ring of effect players, made on wake.
    std::deque<gild::AudioSource*> AudioSourcePool;
    /// The music player with its looping music (scene data); may be null.
    gild::AudioSource* AudioSourceBGM = nullptr;

    void OnWake() override;
    void OnStart() override;
    void OnDestroy() override;

    /// Plays effect `number` once at full volume on the next player of the ring; nothing
    /// when sound is off, without an audio component, or for a number with no effect.
    static void SoundPlay(int32_t number);
    static void SoundPlay(const gild::AudioClipPtr& sound);
    /// SoundPlay(number) after fDelay seconds of game time (at once when fDelay <= 0.0001).
    void SoundPlayCoroutine(int32_t number, float fDelay);
    /// Starts the music unless music is switched off.
    static void MusicPlay();
    static void MusicStop();
    static bool MusicIsPlaying();
    /// The first player of the ring, moved to its end; nullptr when the ring is empty.
    gild::AudioSource* AudioSourcePop();
};

} // namespace Vexa
