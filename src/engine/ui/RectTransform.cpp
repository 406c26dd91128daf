/*
 * Works out where a UI element sits on the canvas and converts points between its own space and
 * the canvas. Layout takes the parent's finished rectangle, size and scale, so parents must be
 * laid out before their children. The conversions use the results it stored and follow later
 * changes to anchors or the node only after another Layout.
 */
#include "engine/ui/RectTransform.h"

#include "engine/Node.h"

#include <cmath>

namespace gild {

RectTransform* UiRect(Node* node) {
    if (auto* r = node->Get<RectTransform>()) {
        return r;
    }
    return node->Add<RectTransform>();
}

void RectTransform::Layout(const RectTransform* parent, const CanvasRect& parentRect,
                           Vec2 parentSize, Vec2 parentScale) {
    (void)parent;
    const Node& n = node();
    // A parent 1280 wide with anchors at 0 and 1 and a sizeDelta of -40 gives a width of 1240.
    size_ = {parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
             parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    // The anchor reference point in the parent's space, from the parent's pivot.
    const Vec2 anchor{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x,
                      anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
    const Vec2 local{(anchor.x - parentRect.pivot.x) * parentSize.x + n.localPosition.x,
                     (anchor.y - parentRect.pivot.y) * parentSize.y + n.localPosition.y};
    const float rad = parentRect.angle * kDegToRad;
    const float c = std::cos(rad);
    const float s = std::sin(rad);
    const Vec2 scaled{local.x * parentScale.x, local.y * parentScale.y};
    // Local y points up and canvas y points down, hence the subtraction.
    rect_.position = {parentRect.position.x + scaled.x * c - scaled.y * s,
                      parentRect.position.y - (scaled.x * s + scaled.y * c)};
    scale_ = {parentScale.x * n.localScale.x, parentScale.y * n.localScale.y};
    rect_.size = {size_.x * scale_.x, size_.y * scale_.y};
    rect_.pivot = pivot;
    rect_.angle = parentRect.angle + n.localAngle();
}

Vec2 RectTransform::LocalToCanvas(Vec2 local) const {
    const float rad = rect_.angle * kDegToRad;
    const float c = std::cos(rad);
    const float s = std::sin(rad);
    const Vec2 p{local.x * scale_.x, local.y * scale_.y};
    return {rect_.position.x + p.x * c - p.y * s, rect_.position.y - (p.x * s + p.y * c)};
}

// Undoes LocalToCanvas in reverse order: shift, turn, then scale. An axis scaled to zero cannot be
// inverted and yields 0 instead of a division by zero.
Vec2 RectTransform::CanvasToLocal(Vec2 canvas) const {
    const float dx = canvas.x - rect_.position.x;
    const float dy = -(canvas.y - rect_.position.y);
    const float rad = -rect_.angle * kDegToRad;
    const float c = std::cos(rad);
    const float s = std::sin(rad);
    const Vec2 p{dx * c - dy * s, dx * s + dy * c};
    return {scale_.x != 0 ? p.x / scale_.x : 0, scale_.y != 0 ? p.y / scale_.y : 0};
}

} // namespace gild
