#pragma once
// CircleCollider2D: a disc of `radius` centred on `offset` in the node's space. A node
// scaled unevenly gives the larger of its two scales to the radius.

#include "engine/physics2d/Collider2D.h"

namespace gild {

struct CircleCollider2DDef : Collider2DDef {
    /// Radius in world units (before the node's scale). Default 0.5. Must be above 0; a
    /// circle that is not has no shape and a misuse message is logged.
    float radius = 0.5f;
};

class CircleCollider2D : public Collider2D {
public:
    explicit CircleCollider2D(const CircleCollider2DDef& def = {})
        : Collider2D(def), radius_(def.radius) {}

    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    std::optional<Shape2D> LocalShape() const override;

private:
    float radius_;
};

} // namespace gild
