/*
 * Holds a colour as four floats and converts it to and from 8-bit channels. The arithmetic does
 * not clamp, so a product or an interpolation may leave 0..1; the range is enforced when a channel
 * is read through the 8-bit getters. The named constants are defined after the struct because its
 * type must be complete first.
 */
#pragma once
// Color: a linear RGBA colour with channels in 0..1.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

namespace gild {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    /// From 0xRRGGBB (opaque).
    static constexpr Color Rgb(uint32_t rgb) {
        // 0xFF8000 gives r = 1, g = 128 / 255 = 0.502 and b = 0; bits above the low 24 are
        // ignored.
        return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f,
                1.0f};
    }
    /// "#RRGGBB", "#RRGGBBAA" or a name ("white", "yellow", "red", ...); none if unknown.
    static std::optional<Color> Parse(std::string_view text);

    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // `t` is not clamped: 1.5 goes past `y` by half the distance.
    static constexpr Color Lerp(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
    uint8_t R8() const { return To8(r); }
    uint8_t G8() const { return To8(g); }
    uint8_t B8() const { return To8(b); }
    uint8_t A8() const { return To8(a); }

    static const Color White, Black, Clear, Gray, Red, Green, Blue, Yellow;

private:
    static uint8_t To8(float v) {
        // Adding 0.5 before the cast rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
        return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
};

inline constexpr Color Color::White{1, 1, 1, 1};
inline constexpr Color Color::Black{0, 0, 0, 1};
inline constexpr Color Color::Clear{0, 0, 0, 0};
inline constexpr Color Color::Gray{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::Red{1, 0, 0, 1};
inline constexpr Color Color::Green{0, 1, 0, 1};
inline constexpr Color Color::Blue{0, 0, 1, 1};
inline constexpr Color Color::Yellow{1, 0.92f, 0.016f, 1};

} // namespace gild
