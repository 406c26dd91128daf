/*
 * Builds a clip's tracks and events. The typed builders add a track and return a TrackRef, whose
 * Key calls come back through AddKey. Key and event times both pass through ClampTime, so what is
 * stored lies within 0..length. Bad input is reported and then corrected or dropped, so building
 * carries on.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/Log.h"

#include <algorithm>
#include <cmath>

namespace gild {
namespace {

// Shorter loops would make a frame run thousands of passes.
constexpr float kShortestLoop = 0.001f;

} // namespace

AnimationClip::AnimationClip(std::string name, float length)
    : name_(std::move(name)), length_(length) {
    // Negative, infinite and NaN lengths all become 0, which gives ClampTime a valid upper bound.
    if (!GILD_ASSERT(length_ >= 0 && std::isfinite(length_),
                     "a clip's length is a finite number of seconds, 0 or more")) {
        length_ = 0;
    }
}

AnimationClip& AnimationClip::SetLoop(bool loop) {
    // A length of exactly kShortestLoop may still loop.
    if (loop && length_ < kShortestLoop) {
        Log::Error("clip '{}' is too short to loop ({} s); it plays once", name_, length_);
        loop = false;
    }
    loop_ = loop;
    return *this;
}

size_t AnimationClip::AddTrack(std::string target, TrackProperty property) {
    tracks_.emplace_back(std::move(target), property);
    // Callers keep the index rather than a pointer, because adding another track can move the
    // vector's elements. Tracks are not removed, so an index stays valid.
    return tracks_.size() - 1;
}

float AnimationClip::ClampTime(float time, const char* what) const {
    // NaN is tested by itself because its comparisons are false and it would slip through the
    // range checks. In a 0.3 s clip, 0.5 becomes 0.3, while -1 and NaN become 0.
    if (std::isnan(time) || time < 0 || time > length_) {
        Log::Error("clip '{}': {} at {} s lies outside 0..{} s; clamped", name_, what, time,
                   length_);
        return std::isnan(time) ? 0.0f : std::clamp(time, 0.0f, length_);
    }
    return time;
}

void AnimationClip::AddKey(size_t track, float time, TrackValue value, Ease ease) {
    if (!GILD_ASSERT(track < tracks_.size(), "a key for a track of this clip")) {
        return;
    }
    tracks_[track].AddKey({ClampTime(time, "a key"), std::move(value), ease});
}

AnimationClip& AnimationClip::AddEvent(float time, std::function<void()> fn) {
    if (!GILD_ASSERT(fn, "an animation event needs a function")) {
        return *this;
    }
    const float t = ClampTime(time, "an event");
    // upper_bound keeps events_ sorted by time and places a new event after those of equal time:
    // adding 0.3 to 0.1, 0.3, 0.5 puts it third, which preserves the order of adding.
    const auto at = std::upper_bound(events_.begin(), events_.end(), t,
                                     [](float x, const AnimationEvent& e) { return x < e.time; });
    events_.insert(at, {t, std::move(fn)});
    return *this;
}

AnimationClip::TrackRef<Vec3> AnimationClip::Position(std::string target) {
    // Pairs the property with its value type, so Key accepts only a Vec3 here. Each call adds a
    // new track, even for a target that already has one; chain Key on the returned reference to
    // extend the same track.
    return Ref<Vec3>(std::move(target), TrackProperty::Position);
}

AnimationClip::TrackRef<float> AnimationClip::RotationZ(std::string target) {
    return Ref<float>(std::move(target), TrackProperty::RotationZ);
}

AnimationClip::TrackRef<Vec3> AnimationClip::Scale(std::string target) {
    return Ref<Vec3>(std::move(target), TrackProperty::Scale);
}

AnimationClip::TrackRef<Color> AnimationClip::GraphicColor(std::string target) {
    return Ref<Color>(std::move(target), TrackProperty::Color);
}

AnimationClip::TrackRef<float> AnimationClip::Opacity(std::string target) {
    return Ref<float>(std::move(target), TrackProperty::Opacity);
}

AnimationClip::TrackRef<bool> AnimationClip::Active(std::string target) {
    return Ref<bool>(std::move(target), TrackProperty::Active);
}

AnimationClip::TrackRef<SpriteRef> AnimationClip::SpriteFrames(std::string target) {
    return Ref<SpriteRef>(std::move(target), TrackProperty::Sprite);
}

AnimationClip::TrackRef<SpriteRef> AnimationClip::SpriteFrames(std::string target,
                                                               const std::vector<SpriteRef>& frames,
                                                               float frameTime) {
    auto ref = SpriteFrames(std::move(target));
    for (size_t i = 0; i < frames.size(); ++i) {
        // Multiplying by the index avoids the rounding error that a running sum would build up.
        // With a frameTime of 0.1 the keys fall at 0, 0.1, 0.2 and 0.3; in a 0.25 s clip the last
        // one is reported and moved to 0.25. An empty list leaves a track without keys.
        ref.Key(static_cast<float>(i) * frameTime, frames[i]);
    }
    return ref;
}

AnimationClip::TrackRef<float> AnimationClip::FillAmount(std::string target) {
    return Ref<float>(std::move(target), TrackProperty::FillAmount);
}

} // namespace gild
