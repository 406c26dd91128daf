/*
 * Stores a point list and derives the collider's local shape from it on request, as the convex
 * hull of the points shifted by the offset.
 */
#include "engine/physics2d/PolygonCollider2D.h"

#include "engine/Log.h"
#include "engine/physics2d/Hull2D.h"

namespace gild {

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

std::optional<Shape2D> PolygonCollider2D::LocalShape() const {
    std::vector<Vec2> moved;
    for (Vec2 p : points_) {
        moved.push_back(p + offset());
    }
    std::vector<Vec2> hull = ConvexHull(std::move(moved));
    // The input is counted as well as the hull: 9 points are refused even if just 4 of them are
    // corners.
    if (!GILD_ASSERT(points_.size() <= 8 && UsableHull(hull),
                     "a PolygonCollider2D needs 3 to 8 points enclosing an area")) {
        return std::nullopt;
    }
    Shape2D s;
    s.points = std::move(hull);
    return s;
}

} // namespace gild
