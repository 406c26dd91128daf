/*
 * Draws a label from a cached layout of lines and runs. Draw compares the current text, box and
 * style with those the cache was made from and calls Relayout when one differs. Relayout parses
 * the rich text, measures it and settles the font size, which Draw then uses to fetch a texture
 * for each run.
 */
#include "engine/ui/Text.h"

#include "engine/render/Renderer.h"

#include <cmath>

namespace gild {
namespace {

// Faces without a bold partner here, the bold ones included, come back unchanged.
FontFace BoldOf(FontFace f) {
    switch (f) {
    case FontFace::Sans:
        return FontFace::SansBold;
    case FontFace::Serif:
        return FontFace::SerifBold;
    default:
        return f;
    }
}

} // namespace

void Text::SetText(std::string text) {
    text_ = std::move(text);
}

std::string Text::PlainText() const {
    std::string out;
    for (const auto& s : ParseRichText(text_, Color::White, false, richText)) {
        out += s.text;
    }
    return out;
}

void Text::Relayout(FontCache& fonts, Vec2 box) {
    // Records every input that Draw compares. A new setting that affects the layout needs a copy
    // here and a test in Draw, or changing it would leave the old layout on screen.
    laidText_ = text_;
    laidBox_ = box;
    laidSize_ = fontSize;
    laidFont_ = font;
    laidColor_ = color;
    laidRich_ = richText;
    laidWrap_ = wrap;
    laidFit_ = bestFit;
    laidH_ = hAlign;
    laidV_ = vAlign;
    laidSpacing_ = lineSpacing;
    // The colour is passed into the spans, so a change of colour alone also calls for a new
    // layout.
    const auto spans = ParseRichText(
        text_, color, font == FontFace::SansBold || font == FontFace::SerifBold, richText);
    float size = fontSize;
    for (;;) {
        TextLayoutStyle style;
        style.hAlign = hAlign;
        style.vAlign = vAlign;
        style.wrap = wrap;
        style.lineHeight = fonts.LineHeight(font, size) * lineSpacing;
        const FontFace f = font;
        auto measure = [&](std::string_view t, bool bold) {
            return fonts.Measure(bold ? BoldOf(f) : f, size, t);
        };
        layout_ = LayoutText(spans, style, box.x, box.y, measure);
        float widest = 0;
        for (const auto& l : layout_.lines) {
            widest = std::max(widest, l.width);
        }
        // Half a pixel of slack keeps rounding in the measurements from forcing a smaller font.
        const bool fits = layout_.height <= box.y + 0.5f && widest <= box.x + 0.5f;
        if (!bestFit || fits || size <= fontSize * 0.5f) {
            break;
        }
        // Goes down one unit at a time but stops exactly at half: a fontSize of 25 tries 25, 24
        // and so on to 13, then 12.5, where the loop ends whether or not the text fits.
        size = std::max(fontSize * 0.5f, size - 1);
    }
    usedSize_ = size;
}

void Text::Draw(UiDrawContext& ctx) {
    if (text_.empty()) {
        return;
    }
    const CanvasRect& r = ctx.rect.canvasRect();
    const Vec2 box = ctx.rect.size();
    FontCache& fonts = ctx.renderer.fonts();
    if (laidText_ != text_ || laidBox_ != box || laidSize_ != fontSize || laidFont_ != font ||
        !(laidColor_ == color) || laidRich_ != richText || laidWrap_ != wrap ||
        laidFit_ != bestFit || laidH_ != hAlign || laidV_ != vAlign ||
        laidSpacing_ != lineSpacing) {
        Relayout(fonts, box);
    }
    const Vec2 scale = ctx.rect.canvasScale();
    const float lineH = layout_.lineHeight;
    for (const TextLine& line : layout_.lines) {
        for (const TextRun& run : line.runs) {
            const FontFace f = run.bold ? BoldOf(font) : font;
            // Requested at the size it will have on the canvas, using the larger of the two
            // scales, while the layout itself stays in unscaled units.
            auto tex = fonts.Run(f, usedSize_ * std::max(scale.x, scale.y), run.text);
            if (!tex) {
                continue;
            }
            // The run's box in the element's own space (y up from the pivot).
            const float w = static_cast<float>(tex->width()) / ctx.renderer.scale();
            const float h = static_cast<float>(tex->height()) / ctx.renderer.scale();
            // Measured from the pivot: with a pivot of 0.5 and a box 200 wide, a run at x = 0
            // starts at -100.
            const float localLeft = -r.pivot.x * box.x + run.x;
            const float localTop =
                (1 - r.pivot.y) * box.y - line.y - (lineH - h / std::max(scale.y, 1e-6f)) * 0.5f;
            // Where the run's corner is before turning; the renderer turns it about the
            // element's pivot.
            const Vec2 topLeft{r.position.x + localLeft * scale.x,
                               r.position.y - localTop * scale.y};
            // Runs carry their own colours; tints and fades come on top.
            const Color c = run.color * ctx.tint;
            if (shadow) {
                // Six percent of the font size but at least 1: size 24 gives 1.44, size 10 gives
                // 1.
                const float off = std::max(1.0f, usedSize_ * 0.06f);
                Color sc = shadowColor;
                // The shadow takes on the run's alpha so that it fades together with the text.
                sc.a *= c.a;
                ctx.renderer.DrawTexture(*tex, {topLeft.x + off, topLeft.y + off}, {w, h}, sc,
                                         r.angle, r.position);
            }
            ctx.renderer.DrawTexture(*tex, topLeft, {w, h}, c, r.angle, r.position);
        }
    }
}

} // namespace gild
