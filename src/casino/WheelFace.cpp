#include "casino/WheelFace.h"

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/Fonts.h"
#include "engine/render/Renderer.h"

#include <cmath>

namespace gild {
namespace {

constexpr float kStepDegrees = 2.0f;
const Color kLine = Color::Rgb(0xD4A52C);
const Color kDarkInk = Color::Rgb(0x2A1046);
const Color kLightInk = Color::Rgb(0xFFF4DC);

Vec2 Polar(float radius, float degrees) {
    const float r = degrees * kDegToRad;
    return {radius * std::cos(r), radius * std::sin(r)};
}

Color Shade(const Color& c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

} // namespace

void WheelFace::Draw(Renderer& renderer) {
    const Node& n = node();
    auto toCanvas = [&](Vec2 local) {
        return Camera::MainWorldToCanvas(n.TransformPoint({local.x, local.y, 0}));
    };
    const Vec2 centre = toCanvas({0, 0});
    std::vector<Vec2> points;
    std::vector<Color> colors;
    float start = 0;
    for (const WheelSegment& seg : layout.segments) {
        const auto it = layout.colours.find(seg.colour);
        const Color base = it != layout.colours.end() ? it->second : Color::Gray;
        const Color inner = Shade(base, 0.62f);
        const int pieces = std::max(1, static_cast<int>(std::ceil(seg.degrees / kStepDegrees)));
        for (int i = 0; i < pieces; ++i) {
            const float a0 = start + seg.degrees * static_cast<float>(i) / pieces;
            const float a1 = start + seg.degrees * static_cast<float>(i + 1) / pieces;
            points.insert(points.end(),
                          {centre, toCanvas(Polar(radius, a0)), toCanvas(Polar(radius, a1))});
            colors.insert(colors.end(), {inner, base, base});
        }
        // The gold line along the segment's start edge.
        const float w = 0.35f; // degrees either side at the rim
        points.insert(points.end(), {centre, toCanvas(Polar(radius, start - w)),
                                     toCanvas(Polar(radius, start + w))});
        colors.insert(colors.end(), {kLine, kLine, kLine});
        start += seg.degrees;
    }
    renderer.DrawTriangles(nullptr, points, {}, colors);
    DrawNumbers(renderer);
}

void WheelFace::DrawNumbers(Renderer& renderer) {
    const Node& n = node();
    const float ppu = Camera::MainPixelsPerUnit();
    const float wheelAngle = n.WorldRotation().ToEuler().z;
    const float fontPx = numberSize * ppu;
    float start = 0;
    for (const WheelSegment& seg : layout.segments) {
        const float mid = start + seg.degrees / 2;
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
