#pragma once
// PolygonCollider2D: a convex polygon of 3 to 8 points in the node's space, moved by
// `offset` (a wheel segment, a peg, a ramp). The points may come in any order: the shape is
// their convex hull. More points, or a concave outline, need several colliders.

#include "engine/physics2d/Collider2D.h"

namespace gild {

struct PolygonCollider2DDef : Collider2DDef {
    /// The outline in world units (before the node's scale). Default: empty, which is
    /// refused like any outline whose hull has fewer than 3 corners, more than 8 points, or
    /// no area: the collider then has no shape and a misuse message is logged.
    std::vector<Vec2> points;
};

class PolygonCollider2D : public Collider2D {
public:
    explicit PolygonCollider2D(const PolygonCollider2DDef& def = {})
        : Collider2D(def), points_(def.points) {}

    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

protected:
    std::optional<Shape2D> LocalShape() const override;

private:
    std::vector<Vec2> points_;
};

} // namespace gild
