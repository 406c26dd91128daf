#pragma once
// Pose2D: the 2D view of a node's transform (position in the xy plane, angle about z), and
// the frame a collider's shape takes inside the body it belongs to. Internal to physics2d.

#include "engine/Math.h"

#include <optional>

namespace gild {

class Node;

struct Pose2D {
    Vec2 position{};
    float angle = 0; // radians, counter-clockwise
    bool operator==(const Pose2D&) const = default;
};

/// Where a collider's node sits inside its body's node: local points map to body space as
/// origin + rotate(angle, scale * p). Exact for unrotated or uniformly scaled chains.
struct ShapeFrame {
    Vec2 origin{};
    float angle = 0; // radians
    Vec2 scale{1, 1};
    bool operator==(const ShapeFrame&) const = default;

    Vec2 Apply(Vec2 p) const;
};

/// The node's world pose in the plane.
Pose2D WorldPose2D(const Node& node);
/// Places the node at `pose`, keeping its world z; its rotation becomes a turn about z.
void SetWorldPose2D(Node& node, const Pose2D& pose);
/// The frame of `collider` inside `body`; none when `body` is not `collider` or one of its
/// ancestors.
std::optional<ShapeFrame> FrameInBody(const Node& collider, const Node& body);

} // namespace gild
