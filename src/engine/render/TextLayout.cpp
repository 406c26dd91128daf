/*
 * Turns marked-up text into styled spans and places them in a box. ParseRichText makes the spans;
 * LayoutText cuts them into words, spaces and hard breaks, fills lines from left to right, trims
 * the line ends and then aligns. The order matters: alignment uses the trimmed widths. All widths
 * come from the caller's `measure`, so the box has to be in the same units.
 */
#include "engine/render/TextLayout.h"

namespace gild {

// Tags that are unknown, unclosed or carry a bad colour stay in the text as typed, and with `rich`
// off all of them do. "a<b>c</b>" gives a plain "a" and a bold "c".
std::vector<TextSpan> ParseRichText(std::string_view text, const Color& base, bool baseBold,
                                    bool rich) {
    std::vector<TextSpan> out;
    // The base colour at the bottom is not popped, so back() has a colour even after surplus
    // closing tags.
    std::vector<Color> colors{base};
    int boldDepth = baseBold ? 1 : 0;
    std::string current;
    // Ends the text gathered so far in the style now in force, so it must run before a tag changes
    // colour or weight. Equal neighbours are joined: "a<b></b>c" ends as one span "ac".
    auto flush = [&] {
        if (current.empty()) {
            return;
        }
        const TextSpan s{current, colors.back(), boldDepth > 0};
        if (!out.empty() && out.back().color == s.color && out.back().bold == s.bold) {
            out.back().text += s.text;
        } else {
            out.push_back(s);
        }
        current.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (rich && text[i] == '<') {
            const size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                bool understood = true;
                if (tag.rfind("color=", 0) == 0) {
                    std::string_view value = tag.substr(6);
                    // The size check keeps a lone quote from counting as both the opening and the
                    // closing one.
                    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                        value.back() == value.front()) {
                        value = value.substr(1, value.size() - 2);
                    }
                    if (auto c = Color::Parse(value)) {
                        flush();
                        colors.push_back(*c);
                    } else {
                        understood = false;
                    }
                } else if (tag == "/color") {
                    flush();
                    if (colors.size() > 1) {
                        colors.pop_back();
                    }
                } else if (tag == "b") {
                    flush();
                    ++boldDepth;
                } else if (tag == "/b") {
                    flush();
                    // The floor keeps a stray closing tag from going below zero, or from undoing a
                    // bold base.
                    boldDepth = std::max(baseBold ? 1 : 0, boldDepth - 1);
                } else {
                    understood = false;
                }
                if (understood) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // After a tag that was not understood, just its '<' is taken as text, so in "<x<b>" the
        // inner tag still works.
        current += text[i++];
    }
    flush();
    return out;
}

namespace {

// A piece of a line that cannot be broken further, in one style.
struct Piece {
    std::string text;
    // Index into the spans, where colour and weight are looked up.
    size_t span;
    bool space;   // whitespace between words
    bool newline; // a hard break
};

// Pieces do not cross spans: a word whose style changes midway becomes several, and a line may
// wrap between them.
std::vector<Piece> Split(const std::vector<TextSpan>& spans) {
    std::vector<Piece> pieces;
    for (size_t s = 0; s < spans.size(); ++s) {
        const std::string& t = spans[s].text;
        size_t i = 0;
        while (i < t.size()) {
            if (t[i] == '\n') {
                pieces.push_back({"", s, false, true});
                ++i;
            } else if (t[i] == ' ' || t[i] == '\t') {
                size_t j = i;
                while (j < t.size() && (t[j] == ' ' || t[j] == '\t')) {
                    ++j;
                }
                pieces.push_back({t.substr(i, j - i), s, true, false});
                i = j;
            } else {
                size_t j = i;
                while (j < t.size() && t[j] != ' ' && t[j] != '\t' && t[j] != '\n') {
                    ++j;
                }
                pieces.push_back({t.substr(i, j - i), s, false, false});
                i = j;
            }
        }
    }
    return pieces;
}

// Length of the first UTF-8 character at i.
size_t CharLen(const std::string& s, size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte tells the length: 0xe2 gives 3. An invalid byte counts as 1, so callers still
    // move on, and a character cut off at the end of the string is limited to what is there.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 1;
    return std::min(n, s.size() - i);
}

} // namespace

// Gives at least one line, even for empty text.
TextLayout LayoutText(const std::vector<TextSpan>& spans, const TextLayoutStyle& style,
                      float boxWidth, float boxHeight, const MeasureText& measure) {
    TextLayout layout;
    layout.lineHeight = style.lineHeight;
    std::vector<Piece> pieces = Split(spans);
    layout.lines.emplace_back();

    auto add = [&](const std::string& text, size_t span) {
        TextLine& line = layout.lines.back();
        const TextSpan& s = spans[span];
        const float w = measure(text, s.bold);
        // Text joined to a run is measured as a whole, because a font may set two pieces closer or
        // wider together than apart.
        if (!line.runs.empty() && line.runs.back().color == s.color &&
            line.runs.back().bold == s.bold) {
            line.runs.back().text += text;
            line.runs.back().width = measure(line.runs.back().text, s.bold);
        } else {
            line.runs.push_back({text, s.color, s.bold, line.width, w});
        }
        line.width = line.runs.back().x + line.runs.back().width;
    };
    auto newLine = [&] { layout.lines.emplace_back(); };

    for (size_t p = 0; p < pieces.size(); ++p) {
        const Piece& piece = pieces[p];
        if (piece.newline) {
            newLine();
            continue;
        }
        // After newLine() this no longer names the current line and may dangle, so text is placed
        // through `add`, which looks the last line up again.
        TextLine& line = layout.lines.back();
        const float w = measure(piece.text, spans[piece.span].bold);
        if (piece.space) {
            // Spaces at a break vanish; spaces at the start of a line after a wrap too.
            if (style.wrap && line.width + w > boxWidth && !line.runs.empty()) {
                // With a box of 100 and a line at 95, a space of 8 starts a new line and is itself
                // dropped.
                newLine();
            } else if (!(line.runs.empty() && layout.lines.size() > 1 && p > 0 &&
                         !pieces[p - 1].newline)) {
                // An indent on the first line or right after a hard break is kept.
                add(piece.text, piece.span);
            }
            continue;
        }
        if (!style.wrap || line.width + w <= boxWidth || boxWidth <= 0) {
            add(piece.text, piece.span);
            continue;
        }
        if (!line.runs.empty()) {
            newLine();
        }
        // A word wider than the whole box is broken between characters.
        if (w > boxWidth) {
            std::string part;
            for (size_t i = 0; i < piece.text.size();) {
                const size_t n = CharLen(piece.text, i);
                const std::string next = part + piece.text.substr(i, n);
                // Without the check for an empty part, a character wider than the box would leave
                // an empty line before it. With characters of 10 and a box of 30, "abcdefg"
                // becomes "abc", "def" and "g", and the next word may follow the "g".
                if (!part.empty() && measure(next, spans[piece.span].bold) > boxWidth) {
                    add(part, piece.span);
                    newLine();
                    part = piece.text.substr(i, n);
                } else {
                    part = next;
                }
                i += n;
            }
            if (!part.empty()) {
                add(part, piece.span);
            }
        } else {
            add(piece.text, piece.span);
        }
    }

    // Trailing spaces do not count for alignment.
    for (TextLine& line : layout.lines) {
        while (!line.runs.empty()) {
            TextRun& last = line.runs.back();
            const size_t end = last.text.find_last_not_of(" \t");
            if (end == std::string::npos) {
                // A run of nothing but spaces goes entirely, and the one before it is then
                // checked, as it may end in spaces too.
                line.runs.pop_back();
                continue;
            }
            if (end + 1 != last.text.size()) {
                last.text.resize(end + 1);
                last.width = measure(last.text, last.bold);
            }
            break;
        }
        // Runs still start from 0 here, so the end of the last one is the width of the line.
        line.width = line.runs.empty() ? 0 : line.runs.back().x + line.runs.back().width;
    }

    const float total = static_cast<float>(layout.lines.size()) * style.lineHeight;
    layout.height = total;
    float top = 0;
    // Three lines of 20 in a box of 100 start at 20 when centred and at 40 at the bottom. Text
    // taller than the box gets a negative top and sticks out.
    if (style.vAlign == VAlign::Middle) {
        top = (boxHeight - total) * 0.5f;
    } else if (style.vAlign == VAlign::Bottom) {
        top = boxHeight - total;
    }
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        TextLine& line = layout.lines[i];
        line.y = top + static_cast<float>(i) * style.lineHeight;
        float shift = 0;
        if (style.hAlign == HAlign::Center) {
            // A line of 150 in a box of 200 moves by 25; a line wider than the box moves left,
            // past its edge.
            shift = (boxWidth - line.width) * 0.5f;
        } else if (style.hAlign == HAlign::Right) {
            shift = boxWidth - line.width;
        }
        for (TextRun& r : line.runs) {
            r.x += shift;
        }
    }
    return layout;
}

} // namespace gild
