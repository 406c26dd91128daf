#pragma once
// Clip3D: cuts a convex polygon in view space to the camera's viewing volume (the near,
// far and four side planes), so every point left projects inside the viewport: nothing
// behind the camera, no division by a depth near 0, no huge canvas coordinates.

#include "engine/Math.h"
#include "engine/view3d/Projection3D.h"

#include <array>
#include <cstddef>

namespace gild {

/// A corner of a polygon: its view-space position and its texture coordinates.
struct ClipVertex3D {
    Vec3 view{};
    Vec2 uv{};
};

/// A convex polygon of at most kMaxVertices corners (a quad cut by six planes has at most
/// ten).
struct ClipPolygon3D {
    static constexpr size_t kMaxVertices = 16;
    std::array<ClipVertex3D, kMaxVertices> vertices{};
    size_t count = 0;

    void Add(const ClipVertex3D& v) {
        if (count < kMaxVertices) {
            vertices[count++] = v;
        }
    }
};

/// The part of `polygon` inside the viewing volume of `projection`: fewer than three
/// corners when nothing is left. Texture coordinates are interpolated along cut edges.
ClipPolygon3D ClipToView(const ClipPolygon3D& polygon, const Projection3D& projection);

} // namespace gild
