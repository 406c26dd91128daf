/*
 * Turns a sprite, a colour and a fill setting into renderer calls for one UI rectangle. Draw picks
 * the sprite or a plain white one, fits the rectangle if asked, then draws it whole, sliced or
 * through DrawFilled. DrawFilled relies on SetFillAmount having kept the fraction within 0..1.
 */
#include "engine/ui/Image.h"

#include "engine/render/Renderer.h"
#include "engine/render/Resources.h"

#include <algorithm>
#include <cmath>

namespace gild {

// NaN is caught first because clamp would let it through; it counts as empty.
void Image::SetFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    if (sprite) {
        rectTransform()->sizeDelta = sprite->size;
    }
}

void Image::Draw(UiDrawContext& ctx) {
    CanvasRect r = ctx.rect.canvasRect();
    const SpriteRef& s = sprite ? sprite : Resources::White();
    if (!s) {
        return;
    }
    if (preserveAspect && type == Type::Simple && s->size.x > 0 && s->size.y > 0) {
        // The smaller ratio makes the whole sprite fit: 100x50 in a 200x200 rectangle gives k =
        // min(2, 4) = 2, so 200x100.
        const float k = std::min(r.size.x / s->size.x, r.size.y / s->size.y);
        const Vec2 fitted{s->size.x * k, s->size.y * k};
        // Keep the centre where it was.
        const Vec2 centre = r.PointAt({0.5f, 0.5f});
        r.size = fitted;
        r.pivot = {0.5f, 0.5f};
        r.position = centre;
    }
    switch (type) {
    case Type::Simple:
        ctx.renderer.DrawSprite(*s, r, ctx.color);
        break;
    case Type::Sliced:
        ctx.renderer.DrawSliced(*s, r, ctx.color);
        break;
    case Type::Filled:
        DrawFilled(ctx, r);
        break;
    }
}

void Image::DrawFilled(UiDrawContext& ctx, const CanvasRect& r) {
    const SpriteRef& s = sprite ? sprite : Resources::White();
    if (fillAmount_ <= 0) {
        return;
    }
    if (fillMethod == FillMethod::Horizontal) {
        // Corners are fractions of the rectangle. At 0.25, origin 0 shows x from 0 to 0.25 and any
        // other origin shows 0.75 to 1.
        const Vec2 from = fillOrigin == 0 ? Vec2{0, 0} : Vec2{1 - fillAmount_, 0};
        const Vec2 to = fillOrigin == 0 ? Vec2{fillAmount_, 1} : Vec2{1, 1};
        ctx.renderer.DrawSpritePart(*s, r, from, to, ctx.color);
        return;
    }
    if (fillMethod == FillMethod::Vertical) {
        const Vec2 from = fillOrigin == 0 ? Vec2{0, 0} : Vec2{0, 1 - fillAmount_};
        const Vec2 to = fillOrigin == 0 ? Vec2{1, fillAmount_} : Vec2{1, 1};
        ctx.renderer.DrawSpritePart(*s, r, from, to, ctx.color);
        return;
    }
    // Radial: a fan of thin triangles around the centre, from the origin side.
    const float startAngles[4] = {-90, 180, 90, 0}; // bottom, left, top, right (degrees, y up)
    const float start = startAngles[std::clamp(fillOrigin, 0, 3)];
    // Angles grow counter-clockwise, so a clockwise fill sweeps negatively.
    const float sweep = 360.0f * fillAmount_ * (fillClockwise ? -1.0f : 1.0f);
    // Each triangle spans at most 6 degrees: a quarter fill takes 15, a full one 60.
    const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / 6.0f)));
    // A point on the rect's border in the direction `deg` from the centre, as a fraction.
    auto edge = [](float deg) {
        const float rad = deg * kDegToRad;
        const float dx = std::cos(rad);
        const float dy = std::sin(rad);
        // Scales the direction until its larger component is 0.5, which puts the point on the
        // border; 45 degrees gives the corner (1, 1). The larger component is never zero.
        const float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
        return Vec2{0.5f + dx * k, 0.5f + dy * k};
    };
    std::vector<Vec2> pts;
    std::vector<Vec2> uvs;
    pts.reserve(static_cast<size_t>(steps) * 3);
    for (int i = 0; i < steps; ++i) {
        const Vec2 a = edge(start + sweep * static_cast<float>(i) / static_cast<float>(steps));
        const Vec2 b = edge(start + sweep * static_cast<float>(i + 1) / static_cast<float>(steps));
        for (Vec2 f : {Vec2{0.5f, 0.5f}, a, b}) {
            pts.push_back(r.PointAt(f));
            // Rectangle fractions run y up and texture coordinates y down, so y is flipped.
            uvs.push_back({f.x, 1 - f.y});
        }
    }
    ctx.renderer.DrawTriangles(s.get(), pts, uvs, std::vector<Color>(pts.size(), ctx.color));
}

} // namespace gild
