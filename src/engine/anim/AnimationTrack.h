#pragma once
// AnimationTrack: the keyframes of one property of one node, inside a clip.
//
// The target is a path relative to the animator's node: "" is that node itself,
// "Panel/Coin" a descendant (inactive nodes are found too, so an Active track can show
// them). Keys are kept in time order; two keys at the same time make a jump. Before the
// first key the track holds the first value, after the last key the last value.

#include "engine/Math.h"
#include "engine/anim/Ease.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"

#include <string>
#include <variant>
#include <vector>

namespace gild {

class Node;

/// What a track animates, and the value type of its keys.
enum class TrackProperty {
    Position,   // Vec3: the node's localPosition
    RotationZ,  // float: local rotation about z in degrees (not wrapped, so 0 to 360 is a turn)
    Scale,      // Vec3: the node's localScale
    Color,      // Color: the colour of the node's Graphic (Image, Text, ...)
    Opacity,    // float: alpha of the node's CanvasGroup if it has one, else of its Graphic
    Active,     // bool: shows or hides the node (always stepped)
    Sprite,     // SpriteRef: the sprite of the node's Image (always stepped)
    FillAmount, // float: the fillAmount of the node's Image
};

/// The readable name of a property ("position", "rotationZ", ...), as in clip files.
const char* TrackPropertyName(TrackProperty property);

using TrackValue = std::variant<float, Vec3, Color, bool, SpriteRef>;

/// True when `value` holds the type keys of `property` take.
bool ValueFits(TrackProperty property, const TrackValue& value);

struct Keyframe {
    float time = 0; // seconds from the start of the clip
    TrackValue value;
    Ease ease = Ease::Linear; // how the value moves from this key to the next
};

class AnimationTrack {
public:
    AnimationTrack(std::string targetPath, TrackProperty property)
        : target_(std::move(targetPath)), property_(property) {}

    const std::string& target() const { return target_; }
    TrackProperty property() const { return property_; }
    const std::vector<Keyframe>& keys() const { return keys_; }

    /// Inserts a key in time order (after keys of the same time). A value of the wrong
    /// type for the property is reported and not added.
    void AddKey(Keyframe key);

    /// The value at `time` seconds; the track must have at least one key.
    TrackValue Sample(float time) const;

    /// Writes `value` into the target node. False when the node lacks what the property
    /// needs (no Graphic for Color, no Image for Sprite and FillAmount).
    static bool Apply(Node& target, TrackProperty property, const TrackValue& value);

private:
    std::string target_;
    TrackProperty property_;
    std::vector<Keyframe> keys_;
};

} // namespace gild
