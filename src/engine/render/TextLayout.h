#pragma once
// Text layout: rich-text parsing, line breaking and alignment, independent of any font
// engine (a measuring function is passed in), so it can be tested on its own.
//
// Rich text understands <color=NAME>, <color=#RRGGBB>, <color=#RRGGBBAA>, </color>, <b>,
// </b> (nested colours restore the outer one). A tag that is not understood is kept as
// text, as is a lone '<'. "\n" breaks the line.

#include "engine/render/Color.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gild {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextSpan {
    std::string text;
    Color color;
    bool bold = false;
    bool operator==(const TextSpan&) const = default;
};

/// Splits rich text into spans of one colour and weight. Empty spans are dropped; adjacent
/// spans of the same style are merged.
std::vector<TextSpan> ParseRichText(std::string_view text, const Color& base, bool baseBold,
                                    bool rich = true);

struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
    float x = 0; // from the left of the layout box
    float width = 0;
};

struct TextLine {
    std::vector<TextRun> runs;
    float width = 0;
    float y = 0; // top of the line from the top of the box
};

struct TextLayout {
    std::vector<TextLine> lines;
    float height = 0; // all lines
    float lineHeight = 0;
};

struct TextLayoutStyle {
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Middle;
    bool wrap = true;     // break lines at the box width
    float lineHeight = 0; // pixels from one line to the next
};

/// Measures the width of a piece of text in the layout's units.
using MeasureText = std::function<float(std::string_view text, bool bold)>;

/// Lays spans out in a box of `boxWidth` x `boxHeight`.
TextLayout LayoutText(const std::vector<TextSpan>& spans, const TextLayoutStyle& style,
                      float boxWidth, float boxHeight, const MeasureText& measure);

} // namespace gild
