#pragma once
// Polyline: a line through points in the UI, such as a highlighted pay line.
//
//   auto* line = node->Add<Polyline>();
//   line->points = {{-300, 0}, {-150, 80}, {0, 0}, {150, 80}, {300, 0}};
//   line->thickness = 8;
//   line->color = Color::Rgb(0xffd54a);
//
// Points are in the element's own space: logical pixels, y up, measured from its pivot
// (the same space as a child's localPosition). Each segment is a band `thickness` wide
// centred on it; corners are filled with a join, the ends are cut square (or rounded).
// The element's scale and rotation apply to the whole line, thickness included.

#include "engine/ui/Graphic.h"

#include <vector>

namespace gild {

class Polyline : public Graphic {
public:
    enum class Join {
        Miter, // corners drawn sharp, up to miterLimit
        Bevel, // corners cut flat
        Round, // corners rounded
    };

    /// A line is not hit by the pointer unless asked (raycastTarget).
    Polyline() { raycastTarget = false; }

    /// The points in order; points closer than 1/1000 px to the one before are skipped.
    std::vector<Vec2> points;
    /// Width of the line in the element's pixels; 0 or less draws nothing.
    float thickness = 4;
    /// Joins the last point back to the first.
    bool closed = false;
    Join join = Join::Miter;
    /// A mitre whose tip lies farther than miterLimit × thickness / 2 from its point
    /// (a sharp corner: below about 29° for the default 4) is drawn as `sharpJoin`.
    float miterLimit = 4;
    Join sharpJoin = Join::Bevel;
    /// Half-discs at both ends of an open line instead of square cuts.
    bool roundCaps = false;

    /// The line as triangles (three points each) in the element's space.
    std::vector<Vec2> Triangulate() const;

    void Draw(UiDrawContext& ctx) override;
    /// True when the canvas point lies on the line (within half its thickness).
    bool HitTest(const RectTransform& rect, Vec2 canvasPoint) const override;

private:
    std::vector<Vec2> CleanPoints() const;
};

} // namespace gild
