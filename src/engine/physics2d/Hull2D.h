#pragma once
// Convex hulls for polygon shapes, and the test Box2D's polygons need. Internal to physics2d.

#include "engine/Math.h"

#include <vector>

namespace gild {

/// The counter-clockwise convex hull of the points, without collinear corners.
std::vector<Vec2> ConvexHull(std::vector<Vec2> points);
/// True for a hull Box2D accepts as it is: 3 to 8 corners, edges longer than its slop and
/// some area (Box2D would otherwise weld corners and may end with no polygon).
bool UsableHull(const std::vector<Vec2>& hull);

} // namespace gild
