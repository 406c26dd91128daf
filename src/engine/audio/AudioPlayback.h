#pragma once
// AudioPlayback: the playing state of one sound player, without any engine around it.
//
// It plays one clip (the "main" clip: Play, Stop, Pause, loop, time) and any number of
// fire-and-forget one-shots on top (PlayOneShot). AudioSource (AudioSource.h) wraps one
// for a node; the mixer (AudioMixer.h) advances it. Everything is measured in frames of
// the mix rate, so time() is exactly the audio that has been mixed.

#include "engine/audio/AudioClip.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace gild {

class AudioPlayback {
public:
    /// Frames over which a change of volume, mute or master gain fades in (about 6 ms).
    static constexpr size_t kRampFrames = 256;

    /// Replaces the main clip; stops what the main clip was playing (one-shots go on).
    void SetClip(AudioClipPtr clip);
    const AudioClipPtr& clip() const { return clip_; }

    /// Loudness 0..1 (values outside are clamped); default 1. Applies to one-shots too.
    void SetVolume(float volume);
    float volume() const { return volume_; }
    /// Muted playback is silent but keeps advancing; default false.
    void SetMute(bool mute) { mute_ = mute; }
    bool mute() const { return mute_; }
    /// A looping main clip starts over at its end instead of stopping; default false.
    void SetLoop(bool loop) { loop_ = loop; }
    bool loop() const { return loop_; }

    /// Plays the main clip from its beginning (also when it was playing or paused).
    /// False when there is no clip.
    bool Play();
    /// Stops the main clip and every one-shot; time() goes back to 0.
    void Stop();
    /// Holds the main clip and the one-shots where they are; UnPause carries on.
    void Pause();
    void UnPause();
    /// Plays `clip` once over whatever plays, at volume() × `volumeScale` (clamped 0..1).
    /// It ends on its own, or with Stop. Nothing happens for a null clip.
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);

    /// True while the main clip or a one-shot sounds (false while paused).
    bool isPlaying() const;
    bool paused() const { return paused_; }
    /// Seconds into the main clip; 0 after Stop and after a non-looping clip ended.
    double time() const;
    /// Moves the main clip's position (clamped to the clip); playing or paused, it carries
    /// on from there. Play still starts from the beginning.
    void SetTime(double seconds);

    /// Adds the next block of sound to the interleaved stereo `out`, each sample scaled by
    /// `gain` × volume (0 when muted), and advances. When that product differs from the last
    /// block's, the level slides to it over kRampFrames. A non-looping main clip stops at its
    /// end; finished one-shots are dropped. Paused playback does nothing.
    void MixInto(std::span<float> out, float gain);

private:
    struct OneShot {
        AudioClipPtr clip;
        int64_t position = 0;
        float scale = 1.0f;
    };

    AudioClipPtr clip_;
    int64_t position_ = 0; // next frame of the main clip
    bool playing_ = false;
    bool paused_ = false;
    float volume_ = 1.0f;
    bool mute_ = false;
    bool loop_ = false;
    std::vector<OneShot> oneShots_;
    float applied_ = 0.0f; // gain of the last block mixed
    bool gainApplied_ = false;
    std::vector<float> scratch_;
};

} // namespace gild
