#pragma once
// AnimationClip: a named, timed set of tracks and events, played by an Animator.
//
//   AnimationClip pop("Pop", 0.3f);
//   pop.Scale().Key(0, {1, 1, 1}).Key(0.15f, {1.2f, 1.2f, 1}, Ease::EaseOut).Key(0.3f, {1, 1, 1});
//   pop.Opacity("Glow").Key(0, 0).Key(0.3f, 1);
//   pop.SpriteFrames("Coin", {coinA, coinB, coinC}, 0.1f);
//   pop.AddEvent(0.3f, [this] { OnPopped(); });
//   animator->AddClip(std::move(pop));
//
// Every track builder takes the target's path relative to the animator's node ("" = that
// node). A clip writes only the properties it has tracks for; what it does not animate
// keeps the value it had. Times are seconds from the start of the clip; key and event
// times outside 0..length are reported and clamped.

#include "engine/anim/AnimationTrack.h"

#include <functional>
#include <string>
#include <vector>

namespace gild {

struct AnimationEvent {
    float time = 0; // seconds from the start of the clip
    std::function<void()> fn;
};

class AnimationClip {
public:
    /// Adds keys to one track of a clip; valid while the clip is neither moved nor
    /// destroyed (build the clip, then hand it to the animator).
    template <class T>
    class TrackRef {
    public:
        /// A key at `time` seconds; `ease` shapes the way to the next key.
        TrackRef Key(float time, T value, Ease ease = Ease::Linear) const {
            clip_->AddKey(index_, time, TrackValue{std::in_place_type<T>, std::move(value)}, ease);
            return *this;
        }

    private:
        friend class AnimationClip;
        TrackRef(AnimationClip* clip, size_t index) : clip_(clip), index_(index) {}
        AnimationClip* clip_;
        size_t index_;
    };

    /// A clip of `length` seconds (negative lengths are reported and made 0).
    AnimationClip(std::string name, float length);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    /// True when the clip starts over at its end (only clips longer than 1 ms loop).
    bool loops() const { return loop_; }
    /// Makes the clip loop (or not). Clips do not loop by default.
    AnimationClip& SetLoop(bool loop = true);

    // --- tracks ------------------------------------------------------------------------
    TrackRef<Vec3> Position(std::string target = "");
    /// Degrees about z, counter-clockwise.
    TrackRef<float> RotationZ(std::string target = "");
    TrackRef<Vec3> Scale(std::string target = "");
    /// The colour of the target's Graphic (alpha included).
    TrackRef<Color> GraphicColor(std::string target = "");
    /// The target's CanvasGroup alpha, or its Graphic's alpha when it has no group.
    TrackRef<float> Opacity(std::string target = "");
    /// Shows (true) or hides (false) the target from each key on.
    TrackRef<bool> Active(std::string target);
    /// The sprite of the target's Image from each key on.
    TrackRef<SpriteRef> SpriteFrames(std::string target = "");
    /// A flip-book: `frames` one after the other, `frameTime` seconds each, from time 0.
    TrackRef<SpriteRef> SpriteFrames(std::string target, const std::vector<SpriteRef>& frames,
                                     float frameTime);
    /// The fillAmount (0..1) of the target's Image.
    TrackRef<float> FillAmount(std::string target = "");

    /// A track for `property` (the typed builders above call this).
    size_t AddTrack(std::string target, TrackProperty property);
    void AddKey(size_t track, float time, TrackValue value, Ease ease);
    const std::vector<AnimationTrack>& tracks() const { return tracks_; }

    // --- events ------------------------------------------------------------------------
    /// Calls `fn` each time playback passes `time` (once per pass, also when a frame jumps
    /// over it; a looping clip calls it again on every loop). Events of the same time run
    /// in the order they were added.
    AnimationClip& AddEvent(float time, std::function<void()> fn);
    const std::vector<AnimationEvent>& events() const { return events_; }

private:
    template <class T>
    TrackRef<T> Ref(std::string target, TrackProperty property) {
        return TrackRef<T>(this, AddTrack(std::move(target), property));
    }
    float ClampTime(float time, const char* what) const;

    std::string name_;
    float length_;
    bool loop_ = false;
    std::vector<AnimationTrack> tracks_;
    std::vector<AnimationEvent> events_;
};

} // namespace gild
