/*
 * Turns a node's pose and the camera settings into a projection, and aims that node at a point.
 * Each query builds a fresh projection, so moving the node or changing a setting shows on the next
 * call with nothing to invalidate. Aiming builds a world rotation from three axes, then converts
 * it to the parent's space before storing it.
 */
#include "engine/view3d/Camera3D.h"

#include "engine/Log.h"
#include "engine/Node.h"

#include <cmath>

namespace gild {
namespace {

Vec3 Normalized(Vec3 v) {
    const float len = v.Length();
    return len > 0 ? v * (1.0f / len) : Vec3{};
}

// The rotation whose columns are the axes x, y, z (an orthonormal right-handed basis).
Quat FromAxes(Vec3 x, Vec3 y, Vec3 z) {
    const float trace = x.x + y.y + z.z;
    Quat q;
    // The branches avoid dividing by a component near 0. With trace at or below 0, w may vanish,
    // so the largest diagonal is used and its root is at least 1. A half turn about y has trace -1
    // and takes the y branch: s = 4, y = 1.
    if (trace > 0) {
        const float s = 0.5f / std::sqrt(trace + 1);
        q = {(y.z - z.y) * s, (z.x - x.z) * s, (x.y - y.x) * s, 0.25f / s};
    } else if (x.x > y.y && x.x > z.z) {
        const float s = 2 * std::sqrt(1 + x.x - y.y - z.z);
        q = {0.25f * s, (y.x + x.y) / s, (z.x + x.z) / s, (y.z - z.y) / s};
    } else if (y.y > z.z) {
        const float s = 2 * std::sqrt(1 + y.y - x.x - z.z);
        q = {(y.x + x.y) / s, 0.25f * s, (z.y + y.z) / s, (z.x - x.z) / s};
    } else {
        const float s = 2 * std::sqrt(1 + z.z - x.x - y.y);
        q = {(z.x + x.z) / s, (z.y + y.z) / s, 0.25f * s, (x.y - y.x) / s};
    }
    return q.Normalized();
}

} // namespace

Quat LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 back = Normalized(-forward);
    if (back.Length() == 0) {
        return {};
    }
    Vec3 right = Normalized(up.Cross(back));
    // Normalized gives length 1 or 0, so 0.5 only tells the two apart.
    if (right.Length() < 0.5f) {
        // `up` lies along the line of sight: any other axis does.
        right = Normalized(Vec3{0, 0, 1}.Cross(back));
        if (right.Length() < 0.5f) {
            right = Normalized(Vec3{1, 0, 0}.Cross(back));
        }
    }
    return FromAxes(right, back.Cross(right), back);
}

Projection3D Camera3D::projection() const {
    Projection3D p;
    p.position = node().WorldPosition();
    p.rotation = node().WorldRotation();
    p.fieldOfView = fieldOfView;
    p.nearPlane = nearPlane;
    p.farPlane = farPlane;
    p.viewport = viewport;
    // Negated so that NaN planes are caught too. The far plane is checked against the repaired
    // near one: 5 and 2 become 5 and 6.
    if (!(nearPlane > 0 && farPlane > nearPlane)) {
        if (!warnedPlanes_) {
            warnedPlanes_ = true;
            GILD_ASSERT(false, "a Camera3D needs 0 < nearPlane < farPlane");
        }
        p.nearPlane = nearPlane > 0 ? nearPlane : 0.01f;
        p.farPlane = farPlane > p.nearPlane ? farPlane : p.nearPlane + 1;
    }
    return p;
}

std::optional<Vec2> Camera3D::WorldToCanvas(Vec3 world) const {
    return projection().WorldToCanvas(world);
}

void Camera3D::LookAt(Vec3 target, Vec3 up) {
    const Vec3 forward = target - node().WorldPosition();
    if (!GILD_ASSERT(forward.Length() > 0, "a camera cannot look at the point it stands on")) {
        return;
    }
    const Quat world = LookRotation(forward, up);
    Node* parent = node().parent();
    // A world rotation is the parent's times the local one, so the parent's inverse goes on the
    // left.
    node().localRotation =
        parent ? (parent->WorldRotation().Inverse() * world).Normalized() : world;
}

} // namespace gild
