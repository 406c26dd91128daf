/*
 * Turns loose points into a convex outline and decides whether Box2D can use it. ConvexHull sorts
 * the points, then walks them twice, along the bottom and back over the top. UsableHull judges
 * such an outline; points on one line come out as fewer than 3 corners and fail there.
 */
#include "engine/physics2d/Hull2D.h"

#include <algorithm>
#include <cmath>

namespace gild {
namespace {

float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

} // namespace

std::vector<Vec2> ConvexHull(std::vector<Vec2> p) {
    // Andrew's monotone chain.
    std::sort(p.begin(), p.end(),
              [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (p.size() < 3) {
        return p;
    }
    std::vector<Vec2> hull(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        // Zero counts as no left turn, so repeated points and midpoints go: of (0,0), (1,0), (2,0)
        // the middle one is dropped.
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p[i]) <= 0) {
            --k;
        }
        hull[k++] = p[i];
    }
    // t keeps the way back from popping corners of the lower chain.
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(hull[k - 2], hull[k - 1], p[i - 1]) <= 0) {
            --k;
        }
        hull[k++] = p[i - 1];
    }
    // The way back ends on the starting point again: a square gives k = 5 and keeps 4 corners.
    hull.resize(k - 1);
    return hull;
}

bool UsableHull(const std::vector<Vec2>& hull) {
    constexpr float kMinEdge = 0.01f; // twice Box2D's weld distance
    constexpr float kMinArea = 1e-4f;
    if (hull.size() < 3 || hull.size() > 8) {
        return false;
    }
    float twiceArea = 0;
    for (size_t i = 0; i < hull.size(); ++i) {
        const Vec2 a = hull[i];
        const Vec2 b = hull[(i + 1) % hull.size()];
        if ((b - a).Length() < kMinEdge) {
            return false;
        }
        twiceArea += a.x * b.y - a.y * b.x;
    }
    return std::fabs(twiceArea) * 0.5f > kMinArea;
}

} // namespace gild
