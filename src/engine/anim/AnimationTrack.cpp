/*
 * Turns the time-ordered keys of one property into a value at a given moment. AddKey admits just
 * the values ValueFits accepts and files each by its time. Sample relies on both: it finds the
 * segment by binary search, and Blend expects the two ends to hold the same type.
 */
#include "engine/anim/AnimationTrack.h"

#include "engine/Log.h"

#include <algorithm>

namespace gild {
namespace {

// Joins the lambdas into one callable, so std::visit picks the one for the type held.
template <class... Fs>
struct Overloaded : Fs... {
    using Fs::operator()...;
};
// Spelled out for compilers without the deduction of aggregates (clang 14, the fuzz build).
template <class... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

// Both values must hold the same type, or std::get throws. With a = 2, b = 6 and t = 0.25 a float
// gives 3.
TrackValue Blend(const TrackValue& a, const TrackValue& b, float t) {
    return std::visit(
        Overloaded{
            [&](float x) -> TrackValue { return x + (std::get<float>(b) - x) * t; },
            [&](Vec3 x) -> TrackValue { return x + (std::get<Vec3>(b) - x) * t; },
            [&](const Color& x) -> TrackValue { return Color::Lerp(x, std::get<Color>(b), t); },
            // Flags and pictures cannot be blended: they change when the next key is reached.
            [&](bool) -> TrackValue { return t < 1.0f ? a : b; },
            [&](const SpriteRef&) -> TrackValue { return t < 1.0f ? a : b; },
        },
        a);
}

} // namespace

const char* TrackPropertyName(TrackProperty property) {
    switch (property) {
    case TrackProperty::Position:
        return "position";
    case TrackProperty::RotationZ:
        return "rotationZ";
    case TrackProperty::Scale:
        return "scale";
    case TrackProperty::Color:
        return "color";
    case TrackProperty::Opacity:
        return "opacity";
    case TrackProperty::Active:
        return "active";
    case TrackProperty::Sprite:
        return "sprite";
    case TrackProperty::FillAmount:
        return "fillAmount";
    }
    return "?";
}

bool ValueFits(TrackProperty property, const TrackValue& value) {
    switch (property) {
    case TrackProperty::Position:
    case TrackProperty::Scale:
        return std::holds_alternative<Vec3>(value);
    case TrackProperty::RotationZ:
    case TrackProperty::Opacity:
    case TrackProperty::FillAmount:
        return std::holds_alternative<float>(value);
    case TrackProperty::Color:
        return std::holds_alternative<Color>(value);
    case TrackProperty::Active:
        return std::holds_alternative<bool>(value);
    case TrackProperty::Sprite:
        return std::holds_alternative<SpriteRef>(value);
    }
    return false;
}

void AnimationTrack::AddKey(Keyframe key) {
    if (!GILD_ASSERT(ValueFits(property_, key.value), "a key's value must fit its track")) {
        return;
    }
    // upper_bound finds the first key strictly later, so a key at a time already taken goes behind
    // the ones there. The order of adding decides which side of a jump it is on.
    const auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
    keys_.insert(at, std::move(key));
}

TrackValue AnimationTrack::Sample(float time) const {
    // The first key after `time`; the segment runs from the key before it.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    // An empty track would land here too and read front() of an empty vector, so callers must
    // check keys() first, as WritePose does.
    if (next == keys_.begin()) {
        return keys_.front().value;
    }
    if (next == keys_.end()) {
        return keys_.back().value;
    }
    // This key is at or before `time`, so of two keys at 1 s the one added last counts from 1 s
    // on. With keys at 1 and 3, time 2 gives t = 0.5.
    const Keyframe& from = *(next - 1);
    const float span = next->time - from.time;
    const float t = span > 0 ? (time - from.time) / span : 1.0f;
    return Blend(from.value, next->value, ApplyEase(from.ease, t));
}

} // namespace gild
