/*
 * Turns colour text into a Color: a leading # selects six or eight hex digits, anything else is
 * looked up in a table of names, ignoring case. Text that fits neither form gives no value rather
 * than a default colour.
 */
#include "engine/render/Color.h"

#include <cctype>
#include <string>

namespace gild {
namespace {

// Gives 0 to 15, or -1 for a character that is not a hex digit, which Parse checks before
// combining two digits.
int Hex(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    // tolower is undefined for negative values other than EOF, which a plain char can hold, hence
    // the cast to unsigned char.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

struct Named {
    // Must be lower case, since Parse lowers its input and then compares exactly.
    const char* name;
    Color color;
};

// The colour names rich text understands.
constexpr Named kNames[] = {
    {"white", Color::White},
    {"black", Color::Black},
    {"red", Color::Red},
    {"green", Color{0, 0.5f, 0, 1}},
    {"lime", Color::Green},
    {"blue", Color::Blue},
    {"yellow", Color{1, 1, 0, 1}},
    {"cyan", Color{0, 1, 1, 1}},
    {"magenta", Color{1, 0, 1, 1}},
    {"orange", Color{1, 0.647f, 0, 1}},
    {"grey", Color::Gray},
    {"gray", Color::Gray},
    {"purple", Color{0.5f, 0, 0.5f, 1}},
    {"gold", Color{1, 0.843f, 0, 1}},
    {"brown", Color{0.647f, 0.165f, 0.165f, 1}},
    {"silver", Color{0.75f, 0.75f, 0.75f, 1}},
};

} // namespace

std::optional<Color> Color::Parse(std::string_view text) {
    if (!text.empty() && text[0] == '#') {
        const std::string_view hex = text.substr(1);
        if (hex.size() != 6 && hex.size() != 8) {
            return std::nullopt;
        }
        // Alpha starts at 1 and stays there when only six digits are given: #FF8000 becomes (1,
        // 0.502, 0, 1), with 0x80 giving 128 / 255.
        float ch[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < hex.size() / 2; ++i) {
            const int hi = Hex(hex[2 * i]);
            const int lo = Hex(hex[2 * i + 1]);
            if (hi < 0 || lo < 0) {
                return std::nullopt;
            }
            ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return Color{ch[0], ch[1], ch[2], ch[3]};
    }
    std::string lower(text);
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (const auto& n : kNames) {
        if (lower == n.name) {
            return n.color;
        }
    }
    return std::nullopt;
}

} // namespace gild
