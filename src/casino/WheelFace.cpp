/*
 * Draws the wheel by carrying its node's centre and radius through the main camera to the canvas,
 * then laying a picture of the segments and the number textures there. Both are turned by the
 * node's world rotation, so they stay together while it spins. The picture is kept between frames
 * under its pixel width alone, so the layout has to be set before the first draw.
 */
#include "casino/WheelFace.h"

#include "casino/WheelPaint.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/Fonts.h"
#include "engine/render/Renderer.h"
#include "engine/render/Resources.h"

#include <cmath>

namespace gild {
namespace {

const Color kDarkInk = Color::Rgb(0x2A1046);
const Color kLightInk = Color::Rgb(0xFFF4DC);

Vec2 Polar(float radius, float degrees) {
    const float r = degrees * kDegToRad;
    return {radius * std::cos(r), radius * std::sin(r)};
}

} // namespace

void WheelFace::Draw(Renderer& renderer) {
    const Node& n = node();
    auto toCanvas = [&](Vec2 local) {
        return Camera::MainWorldToCanvas(n.TransformPoint({local.x, local.y, 0}));
    };
    const Vec2 centre = toCanvas({0, 0});
    const Vec2 rim = toCanvas({radius, 0});
    const float canvasRadius = std::hypot(rim.x - centre.x, rim.y - centre.y);
    // The picture is sized in output pixels and divided by the scale again for drawing, so one
    // texel covers one pixel: a canvas radius of 200 at scale 1.5 gives 600 pixels, drawn 400
    // wide.
    const int diameter = static_cast<int>(std::lround(2 * canvasRadius * renderer.scale()));
    if (const Texture* face = Segments(renderer, diameter)) {
        const float size = static_cast<float>(diameter) / renderer.scale();
        renderer.DrawTexture(*face, {centre.x - size / 2, centre.y - size / 2}, {size, size},
                             Color::White, n.WorldRotation().ToEuler().z, centre);
    }
    if (numbers) {
        DrawNumbers(renderer);
    }
}

const Texture* WheelFace::Segments(Renderer& renderer, int diameter) {
    if (diameter <= 0) {
        return nullptr;
    }
    if (!segments_ || segments_->texture->width() != diameter) {
        const std::vector<uint32_t> pixels = PaintWheelSegments(layout, diameter);
        segments_ =
            renderer.resources().FromPixels("wheel segments", pixels.data(), diameter, diameter, 1);
    }
    return segments_ ? segments_->texture.get() : nullptr;
}

void WheelFace::DrawNumbers(Renderer& renderer) {
    const Node& n = node();
    const float ppu = Camera::MainPixelsPerUnit();
    const float wheelAngle = n.WorldRotation().ToEuler().z;
    const float fontPx = numberSize * ppu;
    float start = 0;
    for (const WheelSegment& seg : layout.segments) {
        const float mid = start + seg.degrees / 2;
        // Moved on before the skip below, so a name without a texture does not shift the numbers
        // after it. A 20 degree segment starting at 40 puts its number at 50.
        start += seg.degrees;
        auto tex = renderer.fonts().Run(FontFace::SansBold, fontPx, seg.name);
        if (!tex) {
            continue;
        }
        const Vec2 at = Polar(radius * 0.8f, mid);
        const Vec2 centre = Camera::MainWorldToCanvas(n.TransformPoint({at.x, at.y, 0}));
        const Vec2 size{static_cast<float>(tex->width()) / renderer.scale(),
                        static_cast<float>(tex->height()) / renderer.scale()};
        const bool light = seg.colour == "White" || seg.colour == "Orange";
        // The number reads outwards from the hub, upright when its segment is at the top.
        renderer.DrawTexture(*tex, {centre.x - size.x / 2, centre.y - size.y / 2}, size,
                             light ? kDarkInk : kLightInk, wheelAngle + mid - 90, centre);
    }
}

} // namespace gild
