/*
 * Reads and writes a node's pose in world space, and folds the local transforms between a collider
 * and its body into one frame.
 */
#include "engine/physics3d/Pose3D.h"

#include "engine/Node.h"

namespace gild {

Pose3D WorldPose3D(const Node& node) {
    return {node.WorldPosition(), node.WorldRotation()};
}

void SetWorldPose3D(Node& node, const Pose3D& pose) {
    node.SetWorldPosition(pose.position);
    // World rotation is parent times local, so the parent's inverse goes on the left; normalizing
    // removes rounding drift.
    node.localRotation =
        node.parent() ? (node.parent()->WorldRotation().Inverse() * pose.rotation).Normalized()
                      : pose.rotation;
}

std::optional<Frame3D> FrameInBody3D(const Node& collider, const Node& body) {
    Frame3D f;
    for (const Node* n = &collider; n != &body; n = n->parent()) {
        if (!n) {
            return std::nullopt;
        }
        f.origin = n->localPosition + n->localRotation.Rotate(f.origin.Scaled(n->localScale));
        f.rotation = n->localRotation * f.rotation;
        f.scale = f.scale.Scaled(n->localScale);
    }
    // The body's scale goes in last, since its Pose3D carries only position and rotation.
    const Vec3 bodyScale = body.WorldScale();
    f.origin = f.origin.Scaled(bodyScale);
    f.scale = f.scale.Scaled(bodyScale);
    return f;
}

} // namespace gild
