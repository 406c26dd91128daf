#pragma once
// Projection3D: how a perspective camera maps world points onto the canvas. A plain value
// (Camera3D::projection() gives the camera's), so the mapping can be used and tested
// without a scene.
//
// View space is the camera's own: x to the right, y up, and the camera looks along -z
// (right-handed). A point's depth is its distance in front of the camera along the view
// direction (-z in view space). The canvas is the 1280x720 logical canvas (top-left
// origin, y down); the view fills its viewport rectangle on it.

#include "engine/Math.h"

#include <optional>

namespace gild {

/// A rectangle of the canvas in logical pixels (left, top, width, height).
struct Viewport3D {
    float left = 0;
    float top = 0;
    float width = 1280;
    float height = 720;
};

struct Projection3D {
    /// The camera's world position and rotation.
    Vec3 position{};
    Quat rotation{};
    /// Vertical field of view in degrees (the horizontal one follows from the aspect).
    float fieldOfView = 60;
    /// Depths of the near and far planes, in world units; nothing outside is drawn.
    float nearPlane = 0.1f;
    float farPlane = 100;
    Viewport3D viewport{};

    /// A world point in view space.
    Vec3 ToView(Vec3 world) const;
    /// The distance of a view-space point in front of the camera (-z).
    static float Depth(Vec3 view) { return -view.z; }
    /// The canvas point of a view-space point in front of the camera (depth above 0);
    /// points off the viewport map outside its rectangle. Undefined at depth 0 or less:
    /// clip first (Clip3D.h) or use WorldToCanvas.
    Vec2 ViewToCanvas(Vec3 view) const;
    /// The canvas point of a world point between the near and far planes; none otherwise
    /// (behind the camera, too close or too far).
    std::optional<Vec2> WorldToCanvas(Vec3 world) const;
    /// Width over height of the viewport (1 for an empty one).
    float Aspect() const;
    /// 1 / tan(fieldOfView / 2): how much a unit at depth 1 spans, in half viewport heights.
    float Focal() const;
};

} // namespace gild
