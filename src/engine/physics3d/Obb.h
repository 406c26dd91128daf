#pragma once
// Obb: an oriented box in world space, and the overlap test of two boxes (separating axes).
// Internal to physics3d: trigger volumes are measured with it.

#include "engine/Math.h"

namespace gild {

struct Obb {
    Vec3 center{};
    Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}; // unit vectors
    Vec3 half{};                                      // half extents along the axes

    /// The radius of a sphere that holds the box (a cheap first test).
    float Reach() const { return half.Length(); }
};

/// True when the boxes share any volume (touching faces count).
bool Overlap(const Obb& a, const Obb& b);

} // namespace gild
