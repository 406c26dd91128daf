#pragma once
// Clips from content files, for clips that designers tune rather than code.
//
//   {
//     "name": "Pop", "length": 0.3, "loop": false,
//     "tracks": [
//       {"target": "", "property": "scale",
//        "keys": [{"time": 0, "value": [1, 1]},
//                 {"time": 0.15, "value": [1.2, 1.2], "ease": "easeOut"},
//                 {"time": 0.3, "value": [1, 1]}]},
//       {"target": "Glow", "property": "color", "keys": [{"time": 0, "value": "#ffd54a"}]},
//       {"target": "Coin", "property": "sprite", "keys": [{"time": 0, "value": "casino/coin"}]}
//     ],
//     "events": [{"time": 0.3, "call": "popped"}]
//   }
//
// Properties are named as TrackPropertyName gives them. Values: a number (rotationZ,
// opacity, fillAmount), [x, y] or [x, y, z] (position, scale; scale's z defaults to 1),
// "#RRGGBB", "#RRGGBBAA", a colour name or [r, g, b(, a)] in 0..1 (color), true/false
// (active), a sprite path (sprite). Eases: "linear" (default), "step", "easeIn",
// "easeOut", "easeInOut". An event calls the function bound to its name.

#include "engine/anim/AnimationClip.h"

#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace gild {

struct ClipJsonBindings {
    /// Turns a sprite path into a sprite; empty = Resources::LoadSprite.
    std::function<SpriteRef(const std::string&)> loadSprite;
    /// The functions events call, by the name in "call".
    std::map<std::string, std::function<void()>> events;
};

/// The clip described by `json`, or none (with one log line saying what is wrong and
/// where) when it is malformed or names an event that has no binding.
std::optional<AnimationClip> ClipFromJson(const nlohmann::json& json,
                                          const ClipJsonBindings& bindings = {});

} // namespace gild
