// Writing sampled track values into nodes and their UI components.

#include "engine/Node.h"
#include "engine/anim/AnimationTrack.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace gild {

// Returns whether the value had somewhere to go: false means the node lacks the needed component
// and was left unchanged. The value must hold the type that belongs to the property, because
// std::get throws on any other.
bool AnimationTrack::Apply(Node& target, TrackProperty property, const TrackValue& value) {
    switch (property) {
    case TrackProperty::Position:
        target.localPosition = std::get<Vec3>(value);
        return true;
    case TrackProperty::RotationZ:
        target.SetLocalAngle(std::get<float>(value));
        return true;
    case TrackProperty::Scale:
        target.localScale = std::get<Vec3>(value);
        return true;
    case TrackProperty::Color: {
        auto* g = target.Get<Graphic>();
        if (g) {
            // Replaces alpha too, so a colour and an opacity written to the same graphic compete,
            // and the later one decides its alpha.
            g->color = std::get<Color>(value);
        }
        return g != nullptr;
    }
    case TrackProperty::Opacity: {
        // A CanvasGroup takes precedence over a Graphic on the same node: its alpha is written and
        // the graphic's colour stays untouched.
        if (auto* group = target.Get<CanvasGroup>()) {
            group->alpha = std::get<float>(value);
            return true;
        }
        auto* g = target.Get<Graphic>();
        if (g) {
            g->color.a = std::get<float>(value);
        }
        return g != nullptr;
    }
    case TrackProperty::Active:
        target.SetActive(std::get<bool>(value));
        return true;
    case TrackProperty::Sprite: {
        auto* image = target.Get<Image>();
        if (image) {
            image->sprite = std::get<SpriteRef>(value);
        }
        return image != nullptr;
    }
    case TrackProperty::FillAmount: {
        auto* image = target.Get<Image>();
        if (image) {
            image->SetFillAmount(std::get<float>(value));
        }
        return image != nullptr;
    }
    }
    return false;
}

} // namespace gild
