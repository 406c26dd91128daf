/*
 * Gives the physics world a rectangle as four corner points around the offset.
 */
#include "engine/physics2d/BoxCollider2D.h"

#include "engine/Log.h"

namespace gild {

void BoxCollider2D::SetSize(Vec2 size) {
    size_ = size;
    ShapeChanged();
}

std::optional<Shape2D> BoxCollider2D::LocalShape() const {
    if (!GILD_ASSERT(size_.x > 0 && size_.y > 0, "a BoxCollider2D needs a size above 0")) {
        return std::nullopt;
    }
    const Vec2 h = size_ * 0.5f;
    const Vec2 o = offset();
    Shape2D s;
    // Corners go round the outline: size 2 x 1 at offset (3, 0) runs from (2, -0.5) to (2, 0.5).
    s.points = {o + Vec2{-h.x, -h.y}, o + Vec2{h.x, -h.y}, o + Vec2{h.x, h.y}, o + Vec2{-h.x, h.y}};
    return s;
}

} // namespace gild
