/*
 * Draws the world part of a frame and converts between world units and canvas pixels through the
 * main camera. Drawables enter a shared list when constructed; the pass filters and sorts it,
 * looks up the camera once, then calls Draw on each. Sprites and text turn their node's position,
 * scale and rotation into canvas terms with Camera's static helpers, which act as if a default
 * camera stood at the origin when there is none.
 */
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/WorldPass.h"

#include <algorithm>
#include <cmath>

namespace gild {
namespace {

// 720 / 10 = 72, the same as a camera with orthographicSize 5 (360 / 5).
constexpr float kDefaultPixelsPerUnit = Renderer::kCanvasHeight / 10.0f;

// The function-local static is built on first use, so a drawable constructed during static
// initialisation still finds a live list. The pointers are not owned.
std::vector<WorldDrawable*>& Drawables() {
    static std::vector<WorldDrawable*> all;
    return all;
}

// While the world pass draws, the main camera it found when it began (nothing a drawable
// draws adds or removes a camera), so a sprite's draw does not look through the scene.
struct PassCamera {
    bool drawing = false;
    Camera* camera = nullptr;
};
PassCamera gPass;

} // namespace

WorldDrawable::WorldDrawable() {
    Drawables().push_back(this);
}

WorldDrawable::~WorldDrawable() {
    std::erase(Drawables(), this);
}

const std::vector<WorldDrawable*>& WorldDrawable::All() {
    return Drawables();
}

Camera* Camera::Main() {
    return gPass.drawing ? gPass.camera : FindObject<Camera>();
}

float Camera::PixelsPerUnit() const {
    // orthographicSize is half the visible height in world units: 10 gives 360 / 10 = 36. Zero or
    // less takes the default, which avoids dividing by zero.
    return orthographicSize > 0 ? Renderer::kCanvasHeight * 0.5f / orthographicSize
                                : kDefaultPixelsPerUnit;
}

Vec2 Camera::WorldToCanvas(Vec3 w) const {
    const Vec3 c = node().WorldPosition();
    const float ppu = PixelsPerUnit();
    // Canvas y grows downwards, hence the minus. With the camera at the origin and 72 pixels per
    // unit, (1, 2) lands at (640 + 72, 360 - 144) = (712, 216).
    return {Renderer::kCanvasWidth * 0.5f + (w.x - c.x) * ppu,
            Renderer::kCanvasHeight * 0.5f - (w.y - c.y) * ppu};
}

Vec3 Camera::CanvasToWorld(Vec2 p) const {
    const Vec3 c = node().WorldPosition();
    const float ppu = PixelsPerUnit();
    // Undoes WorldToCanvas for x and y; depth cannot be recovered, so z is 0.
    return {c.x + (p.x - Renderer::kCanvasWidth * 0.5f) / ppu,
            c.y - (p.y - Renderer::kCanvasHeight * 0.5f) / ppu, 0};
}

Vec2 Camera::MainWorldToCanvas(Vec3 w) {
    if (Camera* cam = Main()) {
        return cam->WorldToCanvas(w);
    }
    return {Renderer::kCanvasWidth * 0.5f + w.x * kDefaultPixelsPerUnit,
            Renderer::kCanvasHeight * 0.5f - w.y * kDefaultPixelsPerUnit};
}

Vec3 Camera::MainCanvasToWorld(Vec2 p) {
    if (Camera* cam = Main()) {
        return cam->CanvasToWorld(p);
    }
    return {(p.x - Renderer::kCanvasWidth * 0.5f) / kDefaultPixelsPerUnit,
            -(p.y - Renderer::kCanvasHeight * 0.5f) / kDefaultPixelsPerUnit, 0};
}

float Camera::MainPixelsPerUnit() {
    Camera* cam = Main();
    return cam ? cam->PixelsPerUnit() : kDefaultPixelsPerUnit;
}

void SpriteRenderer::Draw(Renderer& renderer) {
    if (!sprite) {
        return;
    }
    const Node& n = node();
    const float zoom = Camera::MainPixelsPerUnit() / kDefaultPixelsPerUnit;
    const Vec3 scale = n.WorldScale();
    Vec2 sizePx = sprite->size;
    // Both sides must be positive to replace the sprite's own size: {2, 1} becomes 144 x 72 pixels
    // before scale and zoom.
    if (size.x > 0 && size.y > 0) {
        sizePx = size * kDefaultPixelsPerUnit;
    }
    CanvasRect r;
    r.position = Camera::MainWorldToCanvas(n.WorldPosition());
    // The size stays positive; a negative scale becomes a flip in the DrawSprite call, where it
    // cancels a flipX or flipY that is also set.
    r.size = {std::fabs(sizePx.x * scale.x) * zoom, std::fabs(sizePx.y * scale.y) * zoom};
    r.pivot = sprite->pivot;
    r.angle = n.WorldRotation().ToEuler().z;
    renderer.DrawSprite(*sprite, r, color, flipX != (scale.x < 0), flipY != (scale.y < 0));
}

void TextMesh::Draw(Renderer& renderer) {
    if (text.empty()) {
        return;
    }
    const Node& n = node();
    FontCache& fonts = renderer.fonts();
    const float ppu = Camera::MainPixelsPerUnit();
    const Vec3 scale = n.WorldScale();
    // Line height in canvas pixels: 0.5 * 72 * 1 = 36 by default. Only the vertical scale counts,
    // so text is not stretched sideways.
    const float px = characterSize * ppu * std::fabs(scale.y);
    if (px < 1) {
        return;
    }
    const float fontPx = px / 1.17f; // line height of DejaVu is about 1.17 em
    TextLayoutStyle style;
    style.hAlign = alignment;
    style.vAlign = VAlign::Middle;
    style.wrap = false;
    style.lineHeight = fonts.LineHeight(font, fontPx);
    const auto spans = ParseRichText(text, color, false, richText);
    // With a box of no size, run.x and line.y serve below as offsets from the node's position.
    const TextLayout layout = LayoutText(spans, style, 0, 0, [&](std::string_view t, bool) {
        return fonts.Measure(font, fontPx, t);
    });
    const Vec2 centre = Camera::MainWorldToCanvas(n.WorldPosition());
    const float angle = n.WorldRotation().ToEuler().z;
    for (const TextLine& line : layout.lines) {
        for (const TextRun& run : line.runs) {
            auto tex = fonts.Run(font, fontPx, run.text);
            if (!tex) {
                continue;
            }
            // Dividing by the renderer's scale brings the texture's size back to canvas pixels.
            const float w = static_cast<float>(tex->width()) / renderer.scale();
            const float h = static_cast<float>(tex->height()) / renderer.scale();
            // The run's top-left before turning, from the centre, y down; the renderer
            // turns it about the centre.
            const float dx = run.x;
            const float dy = line.y + (style.lineHeight - h) * 0.5f; // lines are centred already
            // All runs share one turning point, so the text rotates as a single block.
            renderer.DrawTexture(*tex, {centre.x + dx, centre.y + dy}, {w, h}, run.color, angle,
                                 centre);
        }
    }
}

WorldPass::WorldPass(Engine& engine, Renderer& renderer) : engine_(engine), renderer_(renderer) {
    renderer_.AddPass(this, 0);
}

WorldPass::~WorldPass() {
    renderer_.RemovePass(this);
}

void WorldPass::Draw(Renderer& r) {
    list_.clear();
    for (WorldDrawable* d : WorldDrawable::All()) {
        if (d->isActiveAndEnabled()) {
            list_.push_back(d);
        }
    }
    // By sorting order, then in node creation order.
    std::sort(list_.begin(), list_.end(), [](const WorldDrawable* a, const WorldDrawable* b) {
        // std::sort is not stable, so ties need order() to keep the drawing order the same from
        // frame to frame.
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                  : a->order() < b->order();
    });
    gPass = {true, FindObject<Camera>()};
    for (WorldDrawable* d : list_) {
        d->Draw(r);
    }
    // Main() must search the scene again after the pass, or it would return a camera that may
    // since have gone.
    gPass = {};
}

} // namespace gild
