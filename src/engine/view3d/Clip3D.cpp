/*
 * Cuts a polygon by one plane after another, each pass working on the corners the previous one
 * left. A signed distance decides which corners stay, and where its sign changes along an edge a
 * new corner is interpolated. The passes stop early once fewer than three corners remain.
 */
#include "engine/view3d/Clip3D.h"

namespace gild {
namespace {

// The signed distance of a view-space point to one plane of the viewing volume, scaled so
// that inside is >= 0. Planes: near, far, left, right, bottom, top.
float Side(int plane, Vec3 v, const Projection3D& p, float fx, float fy) {
    const float depth = Projection3D::Depth(v);
    switch (plane) {
    case 0:
        return depth - p.nearPlane;
    case 1:
        return p.farPlane - depth;
    case 2:
        // Projected x is v.x * fx / depth. Requiring at least -1 and multiplying by depth gives
        // this test without a division.
        return depth + v.x * fx;
    case 3:
        return depth - v.x * fx;
    case 4:
        return depth + v.y * fy;
    default:
        return depth - v.y * fy;
    }
}

ClipVertex3D Between(const ClipVertex3D& a, const ClipVertex3D& b, float t) {
    return {a.view + (b.view - a.view) * t, a.uv + (b.uv - a.uv) * t};
}

} // namespace

ClipPolygon3D ClipToView(const ClipPolygon3D& polygon, const Projection3D& projection) {
    const float fy = projection.Focal();
    const float fx = fy / projection.Aspect();
    ClipPolygon3D current = polygon;
    for (int plane = 0; plane < 6 && current.count >= 3; ++plane) {
        ClipPolygon3D next;
        for (size_t i = 0; i < current.count; ++i) {
            const ClipVertex3D& a = current.vertices[i];
            const ClipVertex3D& b = current.vertices[(i + 1) % current.count];
            const float da = Side(plane, a.view, projection, fx, fy);
            const float db = Side(plane, b.view, projection, fx, fy);
            if (da >= 0) {
                next.Add(a);
            }
            if ((da >= 0) != (db >= 0)) {
                // The signs differ, so the divisor is never 0: da = 3 and db = -1 give t = 0.75.
                next.Add(Between(a, b, da / (da - db)));
            }
        }
        current = next;
    }
    if (current.count < 3) {
        current.count = 0;
    }
    return current;
}

} // namespace gild
