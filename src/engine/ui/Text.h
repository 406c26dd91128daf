#pragma once
// Text: a label in the UI. Rich-text colour tags, line breaks ("\n"), word wrapping
// inside the rect, nine alignments, an optional drop shadow for text over busy art.

#include "engine/render/Fonts.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace gild {

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    const std::string& text() const { return text_; }
    void SetText(std::string text);

    float fontSize = 24;
    FontFace font = FontFace::Sans;
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Middle;
    bool richText = true;
    bool wrap = true;
    float lineSpacing = 1; // multiple of the font's line height
    bool shadow = false;   // a soft dark copy below and to the right
    Color shadowColor{0, 0, 0, 0.6f};
    /// Shrinks the font (down to half) until the text fits the rect.
    bool bestFit = false;

    /// The text without its rich-text tags.
    std::string PlainText() const;
    /// The layout of the last draw (for tests and carets).
    const TextLayout& layout() const { return layout_; }
    float usedFontSize() const { return usedSize_; }

    void Draw(UiDrawContext& ctx) override;

private:
    void Relayout(FontCache& fonts, Vec2 box);

    std::string text_;
    TextLayout layout_;
    // What the cached layout was made from.
    std::string laidText_;
    Vec2 laidBox_{-1, -1};
    float laidSize_ = -1;
    FontFace laidFont_ = FontFace::Sans;
    Color laidColor_;
    bool laidRich_ = true, laidWrap_ = true, laidFit_ = false;
    HAlign laidH_ = HAlign::Center;
    VAlign laidV_ = VAlign::Middle;
    float laidSpacing_ = 1;
    float usedSize_ = 24;
};

} // namespace gild
