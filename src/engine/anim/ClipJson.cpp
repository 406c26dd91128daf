/*
 * Turns a JSON object into an AnimationClip from the top down: ReadClip makes the clip, ReadTrack
 * adds each track with its keys, and small helpers convert names and values. A helper that meets a
 * malformed part throws BadClip, and the JSON library throws its own exceptions for absent or
 * wrongly typed members. Both kinds derive from std::exception, so ClipFromJson handles them in
 * one place, and a half-read clip is never returned.
 */
#include "engine/anim/ClipJson.h"

#include "engine/Log.h"
#include "engine/render/Resources.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace gild {
namespace {

using nlohmann::json;

// A malformed part of the file; the message says which.
struct BadClip : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Matches against TrackPropertyName, so the spellings live in one place. A property missing from
// this list is rejected as unknown, even if the enum has it.
TrackProperty PropertyNamed(const std::string& name) {
    for (const TrackProperty p :
         {TrackProperty::Position, TrackProperty::RotationZ, TrackProperty::Scale,
          TrackProperty::Color, TrackProperty::Opacity, TrackProperty::Active,
          TrackProperty::Sprite, TrackProperty::FillAmount}) {
        if (name == TrackPropertyName(p)) {
            return p;
        }
    }
    throw BadClip("unknown property '" + name + "'");
}

Ease EaseNamed(const std::string& name) {
    static const std::map<std::string, Ease> names{
        {"linear", Ease::Linear},       {"step", Ease::Step},
        {"easeIn", Ease::EaseIn},       {"easeOut", Ease::EaseOut},
        {"easeInOut", Ease::EaseInOut}, {"easeOutBack", Ease::EaseOutBack}};
    const auto it = names.find(name);
    if (it == names.end()) {
        throw BadClip("unknown ease '" + name + "'");
    }
    return it->second;
}

float Number(const json& v, const char* what) {
    if (!v.is_number()) {
        throw BadClip(std::string(what) + " must be a number");
    }
    return v.get<float>();
}

// A two-element array takes defaultZ: a scale of [1.2, 1.2] becomes (1.2, 1.2, 1), while a
// position of [5, 6] becomes (5, 6, 0).
Vec3 Vector(const json& v, float defaultZ) {
    if (!v.is_array() || v.size() < 2 || v.size() > 3) {
        throw BadClip("a vector value must be [x, y] or [x, y, z]");
    }
    return {Number(v[0], "x"), Number(v[1], "y"), v.size() == 3 ? Number(v[2], "z") : defaultZ};
}

Color ColorValue(const json& v) {
    if (v.is_string()) {
        if (const auto c = Color::Parse(v.get<std::string>())) {
            return *c;
        }
        throw BadClip("unknown colour '" + v.get<std::string>() + "'");
    }
    if (!v.is_array() || v.size() < 3 || v.size() > 4) {
        throw BadClip("a colour must be \"#RRGGBB\", a name or [r, g, b(, a)]");
    }
    return {Number(v[0], "r"), Number(v[1], "g"), Number(v[2], "b"),
            v.size() == 4 ? Number(v[3], "a") : 1.0f};
}

// The type returned must be the one AnimationTrack::Apply takes out for the same property, so a
// new property needs a matching case in both.
TrackValue Value(TrackProperty property, const json& v, const ClipJsonBindings& bindings) {
    switch (property) {
    case TrackProperty::Position:
        return Vector(v, 0);
    case TrackProperty::Scale:
        return Vector(v, 1);
    case TrackProperty::RotationZ:
    case TrackProperty::Opacity:
    case TrackProperty::FillAmount:
        return Number(v, "the value");
    case TrackProperty::Color:
        return ColorValue(v);
    case TrackProperty::Active:
        if (!v.is_boolean()) {
            throw BadClip("an active value must be true or false");
        }
        return v.get<bool>();
    case TrackProperty::Sprite:
        if (!v.is_string()) {
            throw BadClip("a sprite value must be a path");
        }
        // A bound loader replaces Resources::LoadSprite entirely; there is no fallback from one to
        // the other.
        return bindings.loadSprite ? bindings.loadSprite(v.get<std::string>())
                                   : Resources::LoadSprite(v.get<std::string>());
    }
    throw BadClip("unknown property");
}

void ReadTrack(AnimationClip& clip, const json& t, const ClipJsonBindings& bindings) {
    const TrackProperty property = PropertyNamed(t.at("property").get<std::string>());
    const size_t track = clip.AddTrack(t.value("target", std::string{}), property);
    for (const json& key : t.at("keys")) {
        // The ease belongs to this key and shapes the way from it to the next one.
        const Ease ease = EaseNamed(key.value("ease", std::string{"linear"}));
        clip.AddKey(track, Number(key.at("time"), "a key's time"),
                    Value(property, key.at("value"), bindings), ease);
    }
}

AnimationClip ReadClip(const json& j, const ClipJsonBindings& bindings) {
    // Name and length are required, since at() throws without them; loop, tracks and events may be
    // absent and default to false and empty lists.
    AnimationClip clip(j.at("name").get<std::string>(), Number(j.at("length"), "length"));
    clip.SetLoop(j.value("loop", false));
    for (const json& t : j.value("tracks", json::array())) {
        ReadTrack(clip, t, bindings);
    }
    for (const json& e : j.value("events", json::array())) {
        const std::string call = e.at("call").get<std::string>();
        // Names are resolved while reading, so an unbound event rejects the whole clip at load
        // time instead of going unnoticed until playback.
        const auto fn = bindings.events.find(call);
        if (fn == bindings.events.end()) {
            throw BadClip("event '" + call + "' has no function bound to it");
        }
        clip.AddEvent(Number(e.at("time"), "an event's time"), fn->second);
    }
    return clip;
}

} // namespace

std::optional<AnimationClip> ClipFromJson(const json& j, const ClipJsonBindings& bindings) {
    // The name is wanted for the log even when reading fails, so it is fetched with checks that
    // cannot throw on a malformed value. The order matters: a const json may only be indexed with
    // a key it contains.
    const bool named = j.is_object() && j.contains("name") && j["name"].is_string();
    const std::string name = named ? j["name"].get<std::string>() : std::string("?");
    try {
        return ReadClip(j, bindings);
    } catch (const std::exception& e) {
        Log::Error("clip '{}' cannot be read: {}", name, e.what());
        return std::nullopt;
    }
}

} // namespace gild
