/*
 * Gives the physics world a disc from the radius and the shared offset.
 */
#include "engine/physics2d/CircleCollider2D.h"

#include "engine/Log.h"

namespace gild {

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

std::optional<Shape2D> CircleCollider2D::LocalShape() const {
    if (!GILD_ASSERT(radius_ > 0, "a CircleCollider2D needs a radius above 0")) {
        return std::nullopt;
    }
    Shape2D s;
    // Marks `center` and `radius` as the fields in use; `points` stays empty.
    s.circle = true;
    s.center = offset();
    s.radius = radius_;
    return s;
}

} // namespace gild
