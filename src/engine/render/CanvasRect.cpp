/*
 * Converts between fractions of a rotated rectangle and canvas points, with the pivot as the fixed
 * point. PointAt scales, rotates and flips y; FractionOf undoes this in reverse order, and the
 * corner, hit and bounds queries build on these two.
 */
#include "engine/render/CanvasRect.h"

#include <algorithm>
#include <cmath>

namespace gild {

Vec2 CanvasRect::PointAt(Vec2 f) const {
    // Offset from the pivot in y-up terms, rotated, then flipped into y-down canvas space.
    const float dx = (f.x - pivot.x) * size.x;
    const float dy = (f.y - pivot.y) * size.y;
    const float rad = angle * kDegToRad;
    const float c = std::cos(rad);
    const float s = std::sin(rad);
    // For a centred pivot, size 100 x 50 and angle 90, the fraction (1, 0.5) gives dx = 50, dy = 0
    // and lands 50 pixels above the pivot.
    return {position.x + dx * c - dy * s, position.y - (dx * s + dy * c)};
}

std::array<Vec2, 4> CanvasRect::Corners() const {
    return {PointAt({0, 1}), PointAt({1, 1}), PointAt({1, 0}), PointAt({0, 0})};
}

Vec2 CanvasRect::FractionOf(Vec2 p) const {
    const float dx = p.x - position.x;
    const float dy = -(p.y - position.y);
    const float rad = -angle * kDegToRad;
    const float c = std::cos(rad);
    const float s = std::sin(rad);
    const float lx = dx * c - dy * s;
    const float ly = dx * s + dy * c;
    // A side of zero length cannot be divided by; -1 lies outside 0..1, so Contains rejects every
    // point.
    return {size.x != 0 ? lx / size.x + pivot.x : -1, size.y != 0 ? ly / size.y + pivot.y : -1};
}

bool CanvasRect::Contains(Vec2 p) const {
    const Vec2 f = FractionOf(p);
    return f.x >= 0 && f.x <= 1 && f.y >= 0 && f.y <= 1;
}

std::array<float, 4> CanvasRect::Bounds() const {
    const auto c = Corners();
    float l = c[0].x, r = c[0].x, t = c[0].y, b = c[0].y;
    for (const Vec2& p : c) {
        l = std::min(l, p.x);
        r = std::max(r, p.x);
        t = std::min(t, p.y);
        b = std::max(b, p.y);
    }
    return {l, t, r - l, b - t};
}

} // namespace gild
