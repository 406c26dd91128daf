/*
 * Generates box and cylinder meshes as lists of separate faces, with no shared vertex table. A box
 * walks its six sides through a table of axes, so one loop serves all of them; a cylinder goes
 * round its rim and emits a wall quad and the wanted cap triangles for each segment. Corner order
 * matters throughout, because winding is what marks the outside of a face.
 */
#include "engine/view3d/Mesh3D.h"

#include "engine/Log.h"

#include <algorithm>
#include <cmath>

namespace gild {
namespace {

// Right and up span the side as seen from outside, so corners listed in that plane's
// counter-clockwise order face outwards.
struct SideFrame {
    Vec3 normal;
    Vec3 right; // texture u
    Vec3 up;    // texture -v; right x up = normal
};

// In BoxSide order.
constexpr SideFrame kSides[6] = {
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
};

// Half the box's extent along an axis. The axes used are unit and axis-aligned, so this picks one
// component, and fabs keeps it positive for sides facing a negative direction. For half = {1, 2,
// 3}, the axis {0, 0, -1} gives 3.
float Along(Vec3 half, Vec3 axis) {
    return std::fabs(axis.x) * half.x + std::fabs(axis.y) * half.y + std::fabs(axis.z) * half.z;
}

} // namespace

Mesh3D Mesh3D::Box(Vec3 size, int subdivisions) {
    if (!GILD_ASSERT(subdivisions >= 1 && subdivisions <= 32,
                     "a box is cut into 1 to 32 quads per edge")) {
        subdivisions = std::clamp(subdivisions, 1, 32);
    }
    Mesh3D m;
    m.slots_ = 6;
    const Vec3 half = size * 0.5f;
    const float n = static_cast<float>(subdivisions);
    for (uint8_t s = 0; s < 6; ++s) {
        const SideFrame& f = kSides[s];
        const Vec3 centre = f.normal * Along(half, f.normal);
        const Vec3 right = f.right * Along(half, f.right);
        const Vec3 up = f.up * Along(half, f.up);
        for (int j = 0; j < subdivisions; ++j) {
            for (int i = 0; i < subdivisions; ++i) {
                // (u, v) of the quad's corners, v down the texture.
                const float u0 = static_cast<float>(i) / n;
                const float u1 = static_cast<float>(i + 1) / n;
                const float v0 = static_cast<float>(j) / n;
                const float v1 = static_cast<float>(j + 1) / n;
                const auto at = [&](float u, float v) {
                    // Maps 0..1 to -1..1 about the centre, with v flipped because it runs down
                    // while up runs up: (0, 0) is the upper left corner.
                    return centre + right * (2 * u - 1) + up * (1 - 2 * v);
                };
                MeshFace3D face;
                face.slot = s;
                // Lower left, lower right, upper right, upper left. The uvs below must keep the
                // same order.
                face.corners = {at(u0, v1), at(u1, v1), at(u1, v0), at(u0, v0)};
                face.uvs = {Vec2{u0, v1}, Vec2{u1, v1}, Vec2{u1, v0}, Vec2{u0, v0}};
                m.faces_.push_back(face);
            }
        }
    }
    return m;
}

Mesh3D Mesh3D::Cylinder(float radius, float height, int segments, bool topCap, bool bottomCap) {
    if (!GILD_ASSERT(segments >= 3 && segments <= 256, "a cylinder has 3 to 256 sides")) {
        segments = std::clamp(segments, 3, 256);
    }
    Mesh3D m;
    // Stays 3 when a cap is left out, so the slot numbers keep their meaning.
    m.slots_ = 3;
    const float top = height * 0.5f;
    const float n = static_cast<float>(segments);
    const auto rim = [&](int i) {
        const float a = 2 * 3.14159265358979f * static_cast<float>(i) / n;
        return Vec2{std::cos(a), std::sin(a)};
    };
    for (int i = 0; i < segments; ++i) {
        const Vec2 a = rim(i);
        const Vec2 b = rim(i + 1);
        // Going round from +x towards -z keeps the side counter-clockwise from outside.
        const Vec3 pa{a.x * radius, 0, -a.y * radius};
        const Vec3 pb{b.x * radius, 0, -b.y * radius};
        const float u0 = static_cast<float>(i) / n;
        // Reaches 1 on the last segment instead of wrapping to 0, so that quad does not run the
        // texture backwards across its whole width.
        const float u1 = static_cast<float>(i + 1) / n;
        MeshFace3D side;
        side.slot = static_cast<uint8_t>(CylinderPart::Side);
        side.corners = {pa + Vec3{0, -top, 0}, pb + Vec3{0, -top, 0}, pb + Vec3{0, top, 0},
                        pa + Vec3{0, top, 0}};
        side.uvs = {Vec2{u0, 1}, Vec2{u1, 1}, Vec2{u1, 0}, Vec2{u0, 0}};
        m.faces_.push_back(side);
        // The flip sets which way the texture lies. Since z is -p.y, -1 puts its upper edge
        // towards -z for the top cap, and 1 puts it towards +z for the bottom, matching the box.
        const auto capUv = [](Vec2 p, float flip) {
            return Vec2{0.5f + 0.5f * p.x, 0.5f + 0.5f * flip * p.y};
        };
        if (topCap) {
            MeshFace3D cap;
            cap.slot = static_cast<uint8_t>(CylinderPart::Top);
            cap.count = 3;
            // A slice of a fan around the centre; the fourth corner is filler, as count is 3.
            cap.corners = {Vec3{0, top, 0}, pa + Vec3{0, top, 0}, pb + Vec3{0, top, 0}, Vec3{}};
            cap.uvs = {Vec2{0.5f, 0.5f}, capUv(a, -1), capUv(b, -1), Vec2{}};
            m.faces_.push_back(cap);
        }
        if (bottomCap) {
            MeshFace3D cap;
            cap.slot = static_cast<uint8_t>(CylinderPart::Bottom);
            cap.count = 3;
            // Seen from below the rim runs the other way, so b comes before a to keep the winding
            // outward.
            cap.corners = {Vec3{0, -top, 0}, pb + Vec3{0, -top, 0}, pa + Vec3{0, -top, 0}, Vec3{}};
            cap.uvs = {Vec2{0.5f, 0.5f}, capUv(b, 1), capUv(a, 1), Vec2{}};
            m.faces_.push_back(cap);
        }
    }
    return m;
}

} // namespace gild
