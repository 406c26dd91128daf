#pragma once
// WheelPaint: the colour wheel's segments painted into pixels once, so the turning wheel is
// one picture turned rather than hundreds of triangles filled every frame.

#include "casino/WheelLayout.h"

#include <cstdint>
#include <vector>

namespace gild {

/// A square of `diameter` × `diameter` ARGB pixels (0xAARRGGBB, straight alpha, row by row
/// from the top): the segments counter-clockwise from the right, each shaded from 62 % of
/// its colour at the hub to its full colour at the rim, a thin gold line on each segment's
/// start edge, a smooth rim and clear corners.
std::vector<uint32_t> PaintWheelSegments(const WheelLayout& layout, int diameter);

} // namespace gild
