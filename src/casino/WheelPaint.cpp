/*
 * Paints the wheel pixel by pixel: each pixel's distance from the centre gives its shade and
 * opacity, and its angle picks the segment. The running end angles are worked out first so that
 * each pixel needs only a binary search.
 */
#include "casino/WheelPaint.h"

#include "engine/Math.h"

#include <algorithm>
#include <cmath>

namespace gild {
namespace {

constexpr float kInnerShade = 0.62f;
constexpr float kLineHalfDegrees = 0.35f;
const Color kLine = Color::Rgb(0xD4A52C);

uint32_t Argb(const Color& c, float alpha) {
    const Color p = c.WithAlpha(alpha);
    return static_cast<uint32_t>(p.A8()) << 24 | static_cast<uint32_t>(p.R8()) << 16 |
           static_cast<uint32_t>(p.G8()) << 8 | p.B8();
}

} // namespace

std::vector<uint32_t> PaintWheelSegments(const WheelLayout& layout, int diameter) {
    const int d = std::max(diameter, 0);
    std::vector<uint32_t> pixels(static_cast<size_t>(d) * static_cast<size_t>(d), 0);
    if (layout.segments.empty() || d == 0) {
        return pixels;
    }
    std::vector<float> ends; // where each segment ends, degrees
    std::vector<Color> paints;
    float end = 0;
    for (const WheelSegment& seg : layout.segments) {
        end += seg.degrees;
        ends.push_back(end);
        const auto it = layout.colours.find(seg.colour);
        paints.push_back(it != layout.colours.end() ? it->second : Color::Gray);
    }
    const float radius = static_cast<float>(d) / 2;
    for (int y = 0; y < d; ++y) {
        for (int x = 0; x < d; ++x) {
            // Measured from the pixel's middle: with a diameter of 4, column 0 lies at -1.5.
            const float dx = static_cast<float>(x) + 0.5f - radius;
            const float dy = radius - (static_cast<float>(y) + 0.5f); // up is positive
            const float r = std::sqrt(dx * dx + dy * dy);
            // Fades over one pixel at the rim: a pixel centre exactly on the radius gets 0.5.
            const float coverage = std::clamp(radius - r + 0.5f, 0.0f, 1.0f);
            if (coverage <= 0) {
                continue;
            }
            float degrees = std::atan2(dy, dx) / kDegToRad;
            // atan2 gives -180 to 180, while the ends run from 0 to 360: straight down, -90
            // becomes 270.
            if (degrees < 0) {
                degrees += 360;
            }
            // An angle exactly on an edge belongs to the segment starting there. The clamp keeps
            // the last segment when rounding leaves the final end just under 360.
            const size_t seg = static_cast<size_t>(std::min<std::ptrdiff_t>(
                std::upper_bound(ends.begin(), ends.end(), degrees) - ends.begin(),
                static_cast<std::ptrdiff_t>(ends.size()) - 1));
            // Every edge is some segment's start edge (the last one ends where the first
            // starts), so the gold line runs along both edges of every segment.
            const float start = seg == 0 ? 0 : ends[seg - 1];
            // The width is an angle, so the line grows wider towards the rim.
            const bool onLine = std::min(degrees - start, ends[seg] - degrees) < kLineHalfDegrees;
            const Color base = paints[seg];
            const Color inner{base.r * kInnerShade, base.g * kInnerShade, base.b * kInnerShade};
            const Color paint = onLine ? kLine : Color::Lerp(inner, base, r / radius);
            pixels[static_cast<size_t>(y) * static_cast<size_t>(d) + static_cast<size_t>(x)] =
                Argb(paint, coverage);
        }
    }
    return pixels;
}

} // namespace gild
