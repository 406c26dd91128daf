/*
 * Maps world points to canvas pixels in two steps: into the camera's frame, then through a
 * perspective divide. WorldToCanvas checks the depth between the two, so its divide only sees
 * depths from nearPlane to farPlane.
 */
#include "engine/view3d/Projection3D.h"

#include <algorithm>
#include <cmath>

namespace gild {

Vec3 Projection3D::ToView(Vec3 world) const {
    return rotation.Inverse().Rotate(world - position);
}

float Projection3D::Aspect() const {
    return viewport.width > 0 && viewport.height > 0 ? viewport.width / viewport.height : 1.0f;
}

float Projection3D::Focal() const {
    // Keeps the tangent away from 0 and from its pole at 90 degrees; a 90 degree field gives a
    // focal value of 1.
    const float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
    return 1.0f / std::tan(fov * kDegToRad * 0.5f);
}

Vec2 Projection3D::ViewToCanvas(Vec3 view) const {
    const float depth = Depth(view);
    const float f = Focal();
    const float ndcX = f / Aspect() * view.x / depth;
    const float ndcY = f * view.y / depth;
    return {viewport.left + (ndcX + 1) * 0.5f * viewport.width,
            viewport.top + (1 - ndcY) * 0.5f * viewport.height};
}

std::optional<Vec2> Projection3D::WorldToCanvas(Vec3 world) const {
    const Vec3 v = ToView(world);
    const float depth = Depth(v);
    if (depth < nearPlane || depth > farPlane) {
        return std::nullopt;
    }
    return ViewToCanvas(v);
}

} // namespace gild
