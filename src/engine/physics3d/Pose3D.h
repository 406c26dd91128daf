#pragma once
// Pose3D: a node's world position and rotation, and the frame a box takes inside the body
// it belongs to. Internal to physics3d.

#include "engine/Math.h"

#include <optional>

namespace gild {

class Node;

struct Pose3D {
    Vec3 position{};
    Quat rotation{};
    bool operator==(const Pose3D& o) const {
        return position == o.position && rotation.x == o.rotation.x && rotation.y == o.rotation.y &&
               rotation.z == o.rotation.z && rotation.w == o.rotation.w;
    }
};

/// Where a collider's node sits inside its body's node: local points map to body space as
/// origin + rotation(scale * p). Exact for unrotated or uniformly scaled chains.
struct Frame3D {
    Vec3 origin{};
    Quat rotation{};
    Vec3 scale{1, 1, 1};
    bool operator==(const Frame3D& o) const {
        return origin == o.origin && scale == o.scale &&
               Pose3D{{}, rotation} == Pose3D{{}, o.rotation};
    }
};

Pose3D WorldPose3D(const Node& node);
void SetWorldPose3D(Node& node, const Pose3D& pose);
/// The frame of `collider` inside `body`; none when `body` is not `collider` or above it.
std::optional<Frame3D> FrameInBody3D(const Node& collider, const Node& body);

} // namespace gild
