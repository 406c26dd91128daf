/*
 * Turns a row of points into a flat list of triangles, draws them in one colour and tests whether
 * a point lies on the line. CleanPoints runs first for both triangulating and hit testing, so the
 * two agree on the points and on when a closed line becomes a loop. Triangulate then lays one band
 * per segment, fills the corners through AddJoin and adds half-discs when asked. All of this
 * happens in the element's own space; Draw maps the finished triangles to the canvas.
 */
#include "engine/ui/Polyline.h"

#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace gild {
namespace {

// Kept points lie at least this far from the one before, so a segment's length can be divided by
// when its direction is worked out.
constexpr float kSamePoint = 1e-3f;
constexpr float kPi = 3.14159265358979323846f;
// Largest angle of one slice of a rounded join or cap.
constexpr float kRoundStep = kPi / 12;

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
Vec2 LeftNormal(Vec2 dir) {
    return {-dir.y, dir.x};
}

void AddTriangle(std::vector<Vec2>& out, Vec2 a, Vec2 b, Vec2 c) {
    out.insert(out.end(), {a, b, c});
}

// A fan around `centre` from direction `from` turning by `sweep` radians (either sign).
void AddFan(std::vector<Vec2>& out, Vec2 centre, Vec2 from, float sweep, float radius) {
    // The slice count is rounded up so that no slice exceeds kRoundStep: a sweep of 100 degrees
    // gives ceil(6.67) = 7 slices. The minimum of 1 keeps the later division by `slices` valid for
    // a zero sweep.
    const int slices = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / kRoundStep)));
    const float start = std::atan2(from.y, from.x);
    Vec2 previous = centre + from * radius;
    for (int i = 1; i <= slices; ++i) {
        const float a = start + sweep * static_cast<float>(i) / static_cast<float>(slices);
        const Vec2 next = centre + Vec2{std::cos(a), std::sin(a)} * radius;
        AddTriangle(out, centre, previous, next);
        previous = next;
    }
}

struct Segment {
    Vec2 from, to;
    Vec2 dir;    // unit direction
    Vec2 normal; // unit, to the left of dir
};

// The corner at `p` between segment `in` and segment `out`.
void AddJoin(std::vector<Vec2>& tris, Vec2 p, const Segment& in, const Segment& out, float half,
             Polyline::Join join, float miterLimit, Polyline::Join sharpJoin) {
    // Positive for a left turn with y up. Going right and then up gives turn = 1 and side = -1, so
    // both normals are flipped to the right: (0, -1) and (1, 0). With half = 4 the mitre tip lands
    // at p + (4, -4).
    const float turn = Cross(in.dir, out.dir);
    const float along = Dot(in.dir, out.dir);
    if (std::fabs(turn) < 1e-6f && along > 0) {
        return; // straight on: the bands meet edge to edge
    }
    // The gap opens on the outside of the turn.
    const float side = turn > 0 ? -1.0f : 1.0f;
    const Vec2 n0 = in.normal * side;
    const Vec2 n1 = out.normal * side;
    const Vec2 o0 = p + n0 * half;
    const Vec2 o1 = p + n1 * half;
    if (join == Polyline::Join::Miter) {
        const Vec2 sum = n0 + n1;
        const float sumLength = sum.Length();
        // cos of half the turn = the mitre direction's component along either normal.
        const float cosHalf = sumLength > 1e-6f ? Dot(sum * (1 / sumLength), n0) : 0;
        // 1 / cosHalf is the distance from p to the tip in units of `half`, the same unit as
        // miterLimit. A reversal makes the normals cancel, cosHalf becomes 0 and the mitre is
        // refused before anything is divided by it.
        if (cosHalf > 1e-6f && 1 / cosHalf <= miterLimit) {
            const Vec2 tip = p + sum * (half / (sumLength * cosHalf));
            AddTriangle(tris, p, o0, tip);
            AddTriangle(tris, p, tip, o1);
            return;
        }
        // A refused mitre cannot be replaced by another mitre, so that setting falls back to a
        // bevel.
        join = sharpJoin == Polyline::Join::Miter ? Polyline::Join::Bevel : sharpJoin;
    }
    if (join == Polyline::Join::Round) {
        // The signed angle from n0 to n1, taken the short way round. At a full reversal its sign
        // is unreliable, so the sweep is fixed instead: travelling right, the fan starts at (0, 1)
        // and passes through (1, 0), beyond the end of the band.
        const float sweep = std::atan2(Cross(n0, n1), Dot(n0, n1));
        // A full reversal has no preferred side: go round the outside of the first band.
        AddFan(tris, p, n0, std::fabs(turn) < 1e-6f ? -kPi * side : sweep, half);
        return;
    }
    AddTriangle(tris, p, o0, o1);
}

} // namespace

std::vector<Vec2> Polyline::CleanPoints() const {
    std::vector<Vec2> out;
    out.reserve(points.size());
    for (Vec2 p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            continue;
        }
        // Measured from the last point kept, not the last one given, so tiny steps still add up:
        // with x at 0, 0.0004, 0.0008 and 0.0012, the first and last stay.
        if (out.empty() || (p - out.back()).Length() >= kSamePoint) {
            out.push_back(p);
        }
    }
    // A closed line whose last point repeats the first would otherwise get a near-zero closing
    // segment.
    if (closed && out.size() > 2 && (out.back() - out.front()).Length() < kSamePoint) {
        out.pop_back();
    }
    return out;
}

std::vector<Vec2> Polyline::Triangulate() const {
    std::vector<Vec2> tris;
    const std::vector<Vec2> pts = CleanPoints();
    // Written as !(thickness > 0) so that NaN is refused along with zero and negative widths.
    if (pts.size() < 2 || !(thickness > 0) || !std::isfinite(thickness)) {
        return tris;
    }
    const float half = thickness / 2;
    // A loop needs three corners; two points closed are drawn as an open line.
    const bool loop = closed && pts.size() > 2;
    std::vector<Segment> segments;
    const size_t count = loop ? pts.size() : pts.size() - 1;
    for (size_t i = 0; i < count; ++i) {
        const Vec2 a = pts[i];
        const Vec2 b = pts[(i + 1) % pts.size()];
        const Vec2 dir = (b - a) * (1 / (b - a).Length());
        segments.push_back({a, b, dir, LeftNormal(dir)});
    }
    for (const Segment& s : segments) {
        const Vec2 off = s.normal * half;
        AddTriangle(tris, s.from + off, s.to + off, s.to - off);
        AddTriangle(tris, s.from + off, s.to - off, s.from - off);
    }
    // An open line has no segment before its first, so joins start at 1. In a loop, index 0 pairs
    // the last segment with the first.
    for (size_t i = loop ? 0 : 1; i < segments.size(); ++i) {
        const Segment& in = segments[(i + segments.size() - 1) % segments.size()];
        AddJoin(tris, segments[i].from, in, segments[i], half, join, miterLimit, sharpJoin);
    }
    if (roundCaps && !loop) {
        const Segment& first = segments.front();
        const Segment& last = segments.back();
        // Turning by +pi from the left normal passes behind the start of the line. The last cap
        // starts from the right normal, so the same turn passes beyond the end.
        AddFan(tris, first.from, first.normal, kPi, half);
        AddFan(tris, last.to, last.normal * -1, kPi, half);
    }
    return tris;
}

void Polyline::Draw(UiDrawContext& ctx) {
    std::vector<Vec2> tris = Triangulate();
    if (tris.empty() || ctx.color.a <= 0) {
        return;
    }
    for (Vec2& p : tris) {
        p = ctx.rect.LocalToCanvas(p);
    }
    ctx.renderer.DrawTriangles(nullptr, tris, {}, std::vector<Color>(tris.size(), ctx.color));
}

// Measures the distance to each segment in the element's own space, so scale and rotation are
// already undone and thickness compares directly. The chosen join and caps play no part.
bool Polyline::HitTest(const RectTransform& rect, Vec2 canvasPoint) const {
    const Vec2 q = rect.CanvasToLocal(canvasPoint);
    const std::vector<Vec2> pts = CleanPoints();
    const float half = thickness / 2;
    if (pts.empty()) {
        return false;
    }
    if (pts.size() == 1) {
        return (q - pts[0]).Length() <= half;
    }
    const size_t count = closed && pts.size() > 2 ? pts.size() : pts.size() - 1;
    for (size_t i = 0; i < count; ++i) {
        const Vec2 a = pts[i];
        const Vec2 ab = pts[(i + 1) % pts.size()] - a;
        // The clamp keeps the nearest point within the segment: from (0, 0) to (100, 0), a point
        // at (120, 3) gives t = 1.2, cut to 1, and is measured from the end.
        const float t = std::clamp(Dot(q - a, ab) / Dot(ab, ab), 0.0f, 1.0f);
        if ((q - (a + ab * t)).Length() <= half) {
            return true;
        }
    }
    return false;
}

} // namespace gild
