#pragma once
// SoundManager: the hub's sound bank and its switch.
//
// `sounds` holds five clips: 0 background music, 1 colour wheel, 2 coin flip, 3 dice,
// 4 lucky spinner. Each clip player puts its clip into `musicSource` and starts it,
// replacing what played there. The switch is the player's one sound setting (Settings'
// "Sound", on by default: saved::SoundOn) and turns the three sources on or off; the sound
// and mute icons always show the state the hub is in.

#include "engine/Behaviour.h"
#include "engine/audio/AudioClip.h"

#include <array>

namespace gild {

class AudioSource;
class Node;

class SoundManager : public Behaviour {
public:
    static SoundManager* instance;

    std::array<AudioClipPtr, 5> sounds{};
    AudioSource* musicSource = nullptr;
    AudioSource* Winmusicsoure = nullptr;
    AudioSource* losemusicsource = nullptr;
    std::array<Node*, 4> soundIcons{};
    std::array<Node*, 4> MuteIcons{};

    /// Sound on: stores the sound setting on, switches the sources on and plays the music.
    void PlaySound();
    /// Sound off: stores the sound setting off and switches the sources off.
    void MuteSound();
    /// True while the hub's sound is on.
    bool soundOn() const { return on_; }

    void GameBgSound() { PlayClip(0); }
    void Game1WheelSound() { PlayClip(1); }
    void Game2CoinSound() { PlayClip(2); }
    void Game3DicesSound() { PlayClip(3); }
    void Game4LuckySpinnerSound() { PlayClip(4); }
    /// The win and lose sources, when sound is on.
    void PlayWin();
    void PlayLose();
    /// A short effect (a reel's stop) on top of what plays, when sound is on.
    void PlayEffect(const AudioClipPtr& clip);
    /// Stops what `musicSource` plays (the wheel's ratchet when it stops).
    void StopMusic();

    void OnStart() override;
    void OnDestroy() override;

private:
    void Switch(bool on);
    void PlayClip(int index);
    bool on_ = false;
};

} // namespace gild
