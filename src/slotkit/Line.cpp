/*
 * Turns a pay line's five rows and its hex colour text into a ready Line; malformed colour text
 * throws out of the constructor, so no Line with a half-read colour exists.
 */
#include "slotkit/Line.h"

#include <charconv>
#include <stdexcept>
#include <string>

namespace Vexa {

Line::Line(int32_t s0, int32_t s1, int32_t s2, int32_t s3, int32_t s4, std::string_view colorText)
    : Slots{s0, s1, s2, s3, s4, 0, 0, 0, 0, 0}, color(HexToColor(colorText)) {}

namespace {

float HexByte(std::string_view whole, std::string_view pair) {
    while (!pair.empty() && (pair.front() == ' ' || pair.front() == '\t')) {
        pair.remove_prefix(1);
    }
    while (!pair.empty() && (pair.back() == ' ' || pair.back() == '\t')) {
        pair.remove_suffix(1);
    }
    unsigned value = 0;
    // from_chars stops at the first non-hex character, so comparing end with the pair's end
    // rejects "1G", which would otherwise read as 1.
    const auto [end, error] = std::from_chars(pair.data(), pair.data() + pair.size(), value, 16);
    if (pair.empty() || error != std::errc{} || end != pair.data() + pair.size()) {
        throw std::invalid_argument("colour \"" + std::string(whole) +
                                    "\" is not six hexadecimal digits");
    }
    return static_cast<float>(value) / 255.0f;
}

} // namespace

Color Line::HexToColor(std::string_view text) {
    // Without this check "FF800" would pass with blue read from one digit. Characters past the
    // sixth are ignored.
    if (text.size() < 6) {
        throw std::invalid_argument("colour \"" + std::string(text) +
                                    "\" is not six hexadecimal digits");
    }
    return Color{HexByte(text, text.substr(0, 2)), HexByte(text, text.substr(2, 2)),
                 HexByte(text, text.substr(4, 2)), 1.0f};
}

} // namespace Vexa
