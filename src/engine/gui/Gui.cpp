/*
 * Draws widgets straight to the renderer and keeps no widget state between frames. Rectangles
 * arrive as screen fractions and go through ToCanvas; Button draws through Box, and Box through
 * Label. GuiPass registers itself with the renderer and, on each Draw, hands a new Gui to the
 * active behaviours.
 */
#include "engine/gui/Gui.h"

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/TextLayout.h"

namespace gild {

CanvasRect Gui::ToCanvas(const GuiRect& r) {
    CanvasRect c;
    c.size = {r.width * Renderer::kCanvasWidth, r.height * Renderer::kCanvasHeight};
    // With this pivot `position` is the top-left corner, which Label relies on when it adds line
    // and run offsets.
    c.pivot = {0, 1};
    c.position = {r.x * Renderer::kCanvasWidth, r.y * Renderer::kCanvasHeight};
    return c;
}

void Gui::Label(const GuiRect& rect, const std::string& text, const GuiStyle& style) {
    if (text.empty()) {
        return;
    }
    const CanvasRect c = ToCanvas(rect);
    FontCache& fonts = renderer_.fonts();
    TextLayoutStyle ls;
    ls.lineHeight = fonts.LineHeight(style.font, style.fontSize);
    const auto layout = LayoutText(
        ParseRichText(text, style.textColor, true), ls, c.size.x, c.size.y,
        [&](std::string_view t, bool) { return fonts.Measure(style.font, style.fontSize, t); });
    for (const auto& line : layout.lines) {
        for (const auto& run : line.runs) {
            // A run for which the cache gives no texture is skipped; the others keep their places.
            if (auto tex = fonts.Run(style.font, style.fontSize, run.text)) {
                // Dividing by the renderer's scale turns texture pixels into canvas units, the
                // unit of the layout.
                const float w = static_cast<float>(tex->width()) / renderer_.scale();
                const float h = static_cast<float>(tex->height()) / renderer_.scale();
                // Centres the texture in its line: a height of 30 in a line of 40 moves it down by
                // 5.
                renderer_.DrawTexture(
                    *tex,
                    {c.position.x + run.x, c.position.y + line.y + (layout.lineHeight - h) * 0.5f},
                    {w, h}, run.color);
            }
        }
    }
}

void Gui::Box(const GuiRect& rect, const GuiStyle& style, const std::string& label) {
    const CanvasRect c = ToCanvas(rect);
    if (style.image) {
        renderer_.DrawSliced(*style.image, c, Color::White);
    } else {
        renderer_.DrawRect(c, style.background);
    }
    Label(rect, label, style);
}

bool Gui::Button(const GuiRect& rect, const std::string& label, const GuiStyle& style) {
    const CanvasRect c = ToCanvas(rect);
    const Vec2 p = Input::PointerPosition();
    const bool over = c.Contains(p);
    // Tinting a copy leaves the caller's style as it was for the next frame.
    GuiStyle shown = style;
    if (over) {
        shown.background = style.background * style.hoverTint;
    }
    Box(rect, shown, label);
    return over && Input::PointerUp();
}

GuiPass::GuiPass(Engine& engine, Renderer& renderer) : engine_(engine), renderer_(renderer) {
    renderer_.AddPass(this, 200);
}

GuiPass::~GuiPass() {
    // The renderer was given a raw pointer to this pass, so it must be taken back here, and the
    // renderer must outlive the pass.
    renderer_.RemovePass(this);
}

void GuiPass::Draw(Renderer& r) {
    Gui gui(r);
    // Collected before any hook runs, so a hook that adds nodes or behaviours does not disturb the
    // loops above the calls.
    std::vector<Behaviour*> list;
    for (const auto& n : engine_.nodes()) {
        for (const auto& b : n->behaviours()) {
            if (b->isActiveAndEnabled()) {
                list.push_back(b.get());
            }
        }
    }
    for (Behaviour* b : list) {
        b->OnDrawGui(gui);
    }
}

} // namespace gild
