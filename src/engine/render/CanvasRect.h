#pragma once
// CanvasRect: where a rectangle lands on the 1280x720 canvas.
//
// Canvas coordinates have their origin at the top-left corner, x to the right and y down,
// in logical pixels. The UI and the world camera turn their own spaces into these.

#include "engine/Math.h"

#include <array>

namespace gild {

struct CanvasRect {
    Vec2 position;          // the pivot, in canvas coordinates
    Vec2 size;              // width and height in logical pixels, scale applied
    Vec2 pivot{0.5f, 0.5f}; // 0..1 from the bottom-left corner
    float angle = 0;        // degrees, counter-clockwise as seen on screen

    /// The four corners: top-left, top-right, bottom-right, bottom-left.
    std::array<Vec2, 4> Corners() const;
    /// A point given in fractions of the rect (0,0 bottom-left .. 1,1 top-right).
    Vec2 PointAt(Vec2 fraction) const;
    /// True when the canvas point lies inside (rotation honoured).
    bool Contains(Vec2 canvasPoint) const;
    /// Where a canvas point lies in fractions of the rect (inverse of PointAt).
    Vec2 FractionOf(Vec2 canvasPoint) const;
    /// The axis-aligned bounds: left, top, width, height.
    std::array<float, 4> Bounds() const;
};

} // namespace gild
