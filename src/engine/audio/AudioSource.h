#pragma once
// AudioSource: a sound player on a node.
//
// It plays one clip (Play, Stop, Pause, loop, time) and fire-and-forget effects on top
// (PlayOneShot), at its volume unless muted. Sources are advanced and mixed by the
// AudioSystem at the end of every frame by the real frame time (Time::RealDelta), so audio
// time ignores the time scale and runs the same with or without a sound device: after
// RunFor(8) a source started at 0 reports time() == 8.
//
// Activity follows what game engines usually do:
//   - only an active and enabled source sounds; Play / PlayOneShot on an inactive one logs
//     a warning and does nothing;
//   - becoming inactive or disabled stops it (time back to 0, one-shots cut);
//   - with playOnEnable set (default false) the clip starts every time the source becomes
//     active and enabled, also when the scene is built.
// Without an AudioSystem running, sources do not advance: the first Play says so in the log.

#include "engine/Behaviour.h"
#include "engine/audio/AudioPlayback.h"

#include <span>

namespace gild {

class AudioSource final : public Behaviour {
public:
    ~AudioSource() override;

    /// The main clip; setting it stops what the main clip played.
    void SetClip(AudioClipPtr clip) { playback_.SetClip(std::move(clip)); }
    const AudioClipPtr& clip() const { return playback_.clip(); }
    /// 0..1, clamped; default 1.
    void SetVolume(float volume) { playback_.SetVolume(volume); }
    float volume() const { return playback_.volume(); }
    /// Silent but still advancing; default false.
    void SetMute(bool mute) { playback_.SetMute(mute); }
    bool mute() const { return playback_.mute(); }
    /// Default false.
    void SetLoop(bool loop) { playback_.SetLoop(loop); }
    bool loop() const { return playback_.loop(); }
    /// Plays the clip whenever the source becomes active and enabled; default false.
    void SetPlayOnEnable(bool play) { playOnEnable_ = play; }
    bool playOnEnable() const { return playOnEnable_; }

    /// Plays the clip from its beginning. A missing clip or an inactive source logs a warning.
    void Play();
    /// Stops the clip and the one-shots; time() goes back to 0.
    void Stop() { playback_.Stop(); }
    void Pause() { playback_.Pause(); }
    void UnPause() { playback_.UnPause(); }
    /// Plays `clip` once on top of whatever plays, at volume × volumeScale.
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);

    /// True while the clip or a one-shot sounds; false while paused.
    bool isPlaying() const { return playback_.isPlaying(); }
    /// Seconds into the clip; 0 after Stop and after a non-looping clip ended.
    double time() const { return playback_.time(); }
    /// Moves the position in the clip (clamped); Play still starts from the beginning.
    void SetTime(double seconds) { playback_.SetTime(seconds); }

    void OnEnable() override;
    void OnDisable() override;

    /// The playback of every active and enabled source, in the order they were enabled
    /// (what the AudioSystem mixes).
    static std::span<AudioPlayback* const> Sounding();

private:
    bool CanPlay(const char* what);
    void Register();
    void Unregister();

    AudioPlayback playback_;
    bool playOnEnable_ = false;
    bool registered_ = false;
};

} // namespace gild
