// Polyline: the triangles it is made of, and where it lands on the canvas.

#include "engine/ui/Polyline.h"

#include "UiDrawFixture.h"

#include <algorithm>
#include <cmath>
#include <gmock/gmock.h>

namespace gild::test {
namespace {

// Checks the line at two levels: the bare triangle list, and the pixels and hits it gives on a
// canvas. The mesh tests need no engine; they call this helper, or fill in a Polyline themselves
// where they need roundCaps or sharpJoin, and Triangulate returns three vertices per triangle.
// They look at counts, distances and finiteness, so the order of the vertices may change freely.
// The last test adds the component to a node and runs a frame before it reads the picture back.
std::vector<Vec2> Triangles(std::vector<Vec2> points, float thickness, bool closed = false,
                            Polyline::Join join = Polyline::Join::Miter) {
    Polyline line;
    line.points = std::move(points);
    line.thickness = thickness;
    line.closed = closed;
    line.join = join;
    return line.Triangulate();
}

// True for an empty list too, so input that gives no triangles passes.
bool AllFinite(const std::vector<Vec2>& pts) {
    return std::all_of(pts.begin(), pts.end(),
                       [](Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

// Gives 0 for an empty list, so a check for a radius of 5 fails when no vertex was collected.
float FarthestFrom(const std::vector<Vec2>& pts, Vec2 c) {
    float d = 0;
    for (Vec2 p : pts) {
        d = std::max(d, (p - c).Length());
    }
    return d;
}

TEST(PolylineMesh, AStraightLineIsARectangleOfItsThickness) {
    const auto tris = Triangles({{0, 0}, {100, 0}}, 10);
    ASSERT_EQ(tris.size(), 6u);
    for (Vec2 p : tris) {
        EXPECT_TRUE(p.x == 0 || p.x == 100) << p.x;
        EXPECT_FLOAT_EQ(std::fabs(p.y), 5);
    }
    // A slanted line keeps its width across the line, not along the axes.
    for (Vec2 p : Triangles({{0, 0}, {30, 40}}, 10)) {
        // The direction is (30, 40) / 50 = (0.6, 0.8), so (0.8, -0.6) is the unit normal and the
        // dot product with it is the distance. Both end points give 0; half the thickness puts the
        // vertices at 5.
        const float across = std::fabs(p.x * 0.8f - p.y * 0.6f); // distance from the line
        EXPECT_NEAR(across, 5, 1e-4);
    }
}

TEST(PolylineMesh, TriangleCountsFollowTheSegmentsAndJoins) {
    struct Case {
        const char* name;
        std::vector<Vec2> points;
        bool closed;
        Polyline::Join join;
        size_t triangles;
    };
    // Each segment takes 2 triangles. A mitre adds 2 per corner, a bevel 1 and this rounding 6, so
    // one right angle gives 4 + 2, 4 + 1 or 4 + 6. A point on a straight run adds no corner.
    // Closing a square makes 4 segments and 4 corners, and repeating its first point must not add
    // a segment of no length.
    const Case cases[] = {
        {"one point", {{5, 5}}, false, Polyline::Join::Miter, 0},
        {"nothing", {}, false, Polyline::Join::Miter, 0},
        {"straight on through a middle point",
         {{0, 0}, {50, 0}, {100, 0}},
         false,
         Polyline::Join::Miter,
         4},
        {"a right angle, mitred", {{0, 0}, {100, 0}, {100, 100}}, false, Polyline::Join::Miter, 6},
        {"a right angle, bevelled",
         {{0, 0}, {100, 0}, {100, 100}},
         false,
         Polyline::Join::Bevel,
         5},
        {"a right angle, rounded",
         {{0, 0}, {100, 0}, {100, 100}},
         false,
         Polyline::Join::Round,
         4 + 6},
        {"a closed square",
         {{0, 0}, {100, 0}, {100, 100}, {0, 100}},
         true,
         Polyline::Join::Miter,
         8 + 8},
        {"a closed square given its first point twice",
         {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}},
         true,
         Polyline::Join::Miter,
         16},
        {"two points closed are a plain line", {{0, 0}, {100, 0}}, true, Polyline::Join::Miter, 2},
        {"repeated points are skipped",
         {{0, 0}, {0, 0}, {50, 0}, {50, 0}},
         false,
         Polyline::Join::Miter,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto tris = Triangles(c.points, 6, c.closed, c.join);
        EXPECT_EQ(tris.size(), c.triangles * 3);
        EXPECT_TRUE(AllFinite(tris));
    }
}

TEST(PolylineMesh, AMitreReachesTheOuterCornerAndSharpCornersAreCut) {
    const auto right = Triangles({{0, 0}, {100, 0}, {100, 100}}, 10);
    // The outer edges run along y = -5 and x = 105 and meet at (105, -5), a point that neither
    // segment's own rectangle covers.
    EXPECT_TRUE(std::any_of(right.begin(), right.end(), [](Vec2 p) {
        return (p - Vec2{105, -5}).Length() < 1e-4f;
    })) << "the outer corner of a right angle is filled to its point";

    // A spike of about 11°: its mitre would reach about ten half-widths past the point.
    const Vec2 tip{100, 0};
    const auto spike = Triangles({{0, 0}, tip, {0, 10}}, 10);
    float reach = 0;
    for (Vec2 p : spike) {
        reach = std::max(reach, p.x);
    }
    // The limit is the tip's x plus half the thickness.
    EXPECT_LE(reach, 105) << "the sharp corner is cut, not drawn out to its mitre";
    EXPECT_TRUE(AllFinite(spike));

    Polyline round;
    round.points = {{0, 0}, tip, {0, 10}};
    round.thickness = 10;
    round.sharpJoin = Polyline::Join::Round;
    const auto rounded = round.Triangulate();
    EXPECT_GT(rounded.size(), spike.size());
    std::vector<Vec2> corner;
    for (Vec2 p : rounded) {
        // The far ends are about 100 away, so a radius of 6 picks out just the vertices around the
        // tip.
        if ((p - tip).Length() < 6) {
            corner.push_back(p);
        }
    }
    EXPECT_NEAR(FarthestFrom(corner, tip), 5, 1e-3) << "the rounded corner has the line's radius";
}

TEST(PolylineMesh, DegenerateInputGivesNoNaN) {
    // A segment of no length has no direction, and a turn straight back has no mitre because the
    // two normals cancel. Both invite a division by zero.
    const std::vector<std::vector<Vec2>> inputs = {
        {{0, 0}, {0, 0}},
        {{0, 0}, {0, 0}, {0, 0}},
        {{0, 0}, {10, 0}, {10, 0}, {0, 0}}, // back the way it came
        {{0, 0}, {10, 0}, {0, 0}},
        {{0, 0}, {NAN, 1}, {10, 0}},
    };
    for (const auto join : {Polyline::Join::Miter, Polyline::Join::Bevel, Polyline::Join::Round}) {
        for (const auto& pts : inputs) {
            for (const bool closed : {false, true}) {
                EXPECT_TRUE(AllFinite(Triangles(pts, 8, closed, join)));
            }
        }
    }
    // Without a usable thickness there is no mesh at all, not a flat one.
    EXPECT_TRUE(Triangles({{0, 0}, {10, 0}}, 0).empty());
    EXPECT_TRUE(Triangles({{0, 0}, {10, 0}}, NAN).empty());
}

TEST(PolylineMesh, RoundCapsExtendBothEndsByHalfTheThickness) {
    Polyline line;
    line.points = {{0, 0}, {100, 0}};
    line.thickness = 10;
    line.roundCaps = true;
    float left = 0, right = 0;
    for (Vec2 p : line.Triangulate()) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
    }
    EXPECT_NEAR(left, -5, 1e-4);
    EXPECT_NEAR(right, 105, 1e-4);
}

class PolylineDrawTest : public UiDrawFixture {};

TEST_F(PolylineDrawTest, PointsAreInTheElementsSpaceWithYUp) {
    Node* n = canvas->CreateChild("Line");
    n->localPosition = {100, 50}; // pivot at canvas (740, 310)
    auto* line = n->Add<Polyline>();
    // Canvas y runs down, so the line goes from (640, 310) to (740, 210), and its middle (-50, 50)
    // lands on (690, 260).
    line->points = {{-100, 0}, {0, 100}};
    line->thickness = 6;
    line->color = Color::Rgb(0x00ff00);
    EXPECT_FALSE(line->raycastTarget);
    RunFrames(1);

    EXPECT_EQ(PixelAt(690, 260), Color::Rgb(0x00ff00)) << "halfway along, 50 px up";
    EXPECT_EQ(PixelAt(690, 360), Color::Black) << "not mirrored downwards";
    EXPECT_EQ(PixelAt(700, 300), Color::Black);

    line->raycastTarget = true;
    ui->LayoutAll();
    EXPECT_EQ(ui->Raycast({690, 260}), line);
    // The point is (-40, 10) in the element's space: inside the box around the line, but about 35
    // from the line itself, whose half thickness is 3.
    EXPECT_EQ(ui->Raycast({700, 300}), nullptr) << "only the band itself is hit";
}

} // namespace
} // namespace gild::test
