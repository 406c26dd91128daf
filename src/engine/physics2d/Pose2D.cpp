/*
 * Converts between node transforms and the plane that Box2D works in.
 */
#include "engine/physics2d/Pose2D.h"

#include "engine/Node.h"

#include <cmath>

namespace gild {
namespace {

// Follows where the x axis ends up and ignores its z part, so a tilt out of the plane still yields
// an angle.
float AngleOf(const Quat& q) {
    const Vec3 x = q.Rotate({1, 0, 0});
    return std::atan2(x.y, x.x);
}

Vec2 Rotate(float angle, Vec2 p) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

} // namespace

Vec2 ShapeFrame::Apply(Vec2 p) const {
    return origin + Rotate(angle, Mul(scale, p));
}

Pose2D WorldPose2D(const Node& node) {
    return {node.WorldPosition().xy(), AngleOf(node.WorldRotation())};
}

void SetWorldPose2D(Node& node, const Pose2D& pose) {
    const float z = node.WorldPosition().z;
    node.SetWorldPosition({pose.position.x, pose.position.y, z});
    const Quat world = Quat::AngleAxis(pose.angle / kDegToRad, {0, 0, 1});
    // World rotation is parent times local, so the parent's inverse goes in front.
    node.localRotation = node.parent() ? node.parent()->WorldRotation().Inverse() * world : world;
}

std::optional<ShapeFrame> FrameInBody(const Node& collider, const Node& body) {
    ShapeFrame f;
    // Climbs from the collider to the body: local (1,0) under a node at (3,0) with scale 2 becomes
    // (3,0) + (2,0) = (5,0).
    for (const Node* n = &collider; n != &body; n = n->parent()) {
        if (!n) {
            return std::nullopt;
        }
        const float a = AngleOf(n->localRotation);
        const Vec2 s = n->localScale.xy();
        f.origin = n->localPosition.xy() + Rotate(a, Mul(s, f.origin));
        f.angle += a;
        f.scale = Mul(f.scale, s);
    }
    // Box2D bodies have no scale, so the body's own is built into the frame.
    const Vec2 bodyScale = body.WorldScale().xy();
    f.origin = Mul(f.origin, bodyScale);
    f.scale = Mul(f.scale, bodyScale);
    return f;
}

} // namespace gild
