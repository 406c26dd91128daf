// The wheel's painted segments: each point of the face has its segment's colour, shaded
// towards the hub, gold on the edges between segments, and nothing outside the rim.

#include "casino/WheelPaint.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace gild::test {
namespace {

constexpr int kDiameter = 200;

// Four quarters counter-clockwise from the right: red, blue, green, white.
WheelLayout Quarters() {
    WheelLayout layout;
    layout.segments = {{"1", "Red", 90}, {"2", "Blue", 90}, {"3", "Green", 90}, {"4", "White", 90}};
    layout.colours = {{"Red", Color::Rgb(0xC00000)},
                      {"Blue", Color::Rgb(0x0000C0)},
                      {"Green", Color::Rgb(0x00C000)},
                      {"White", Color::Rgb(0xF0F0F0)}};
    return layout;
}

// The pixel at `fraction` of the radius, `degrees` counter-clockwise from the right.
uint32_t At(const std::vector<uint32_t>& pixels, float fraction, float degrees) {
    const float r = fraction * kDiameter / 2;
    const float a = degrees * 3.14159265f / 180;
    const int x = static_cast<int>(kDiameter / 2 + r * std::cos(a));
    const int y = static_cast<int>(kDiameter / 2 - r * std::sin(a));
    return pixels[static_cast<size_t>(y * kDiameter + x)];
}

struct PointCase {
    const char* name;
    float fraction;
    float degrees;
    uint32_t argb;
};

const PointCase kPoints[] = {
    {"red_near_the_rim", 0.98f, 45, 0xFFBD0000}, // 0xC0 at 98 % of the way from the hub
    {"blue_near_the_rim", 0.98f, 135, 0xFF0000BD},
    {"green_at_the_middle", 0.5f, 225, 0xFF009B00}, // halfway between 62 % and full colour
    {"white_near_the_hub", 0.02f, 315, 0xFF979797}, // 62 % of 0xF0, plus a little
    {"nothing_outside_the_rim", 1.2f, 45, 0x00000000},
};

class WheelPaintPoints : public ::testing::TestWithParam<PointCase> {};

TEST_P(WheelPaintPoints, HaveTheirSegmentsPaint) {
    const auto pixels = PaintWheelSegments(Quarters(), kDiameter);
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kDiameter * kDiameter));
    const uint32_t got = At(pixels, GetParam().fraction, GetParam().degrees);
    const uint32_t want = GetParam().argb;
    for (int shift : {24, 16, 8, 0}) {
        const int g = static_cast<int>((got >> shift) & 0xFF);
        const int w = static_cast<int>((want >> shift) & 0xFF);
        EXPECT_NEAR(g, w, 3) << std::hex << "got 0x" << got << ", want 0x" << want;
    }
}

INSTANTIATE_TEST_SUITE_P(Quarters, WheelPaintPoints, ::testing::ValuesIn(kPoints),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(WheelPaint, EveryEdgeBetweenSegmentsIsAGoldLine) {
    const auto pixels = PaintWheelSegments(Quarters(), kDiameter);
    for (float edge : {0.0f, 90.0f, 180.0f, 270.0f}) {
        int gold = 0;
        for (float d = -2; d <= 2; d += 0.05f) {
            gold += At(pixels, 0.95f, edge + d) == 0xFFD4A52C;
        }
        EXPECT_GT(gold, 0) << "edge at " << edge;
    }
    EXPECT_NE(At(pixels, 0.95f, 45), 0xFFD4A52Cu) << "inside a segment";
}

TEST(WheelPaint, TheRimIsSmoothAndTheCornersClear) {
    const auto pixels = PaintWheelSegments(Quarters(), kDiameter);
    EXPECT_EQ(pixels[0], 0u) << "a corner";
    const auto partial = std::count_if(pixels.begin(), pixels.end(),
                                       [](uint32_t p) { return (p >> 24) > 0 && (p >> 24) < 255; });
    EXPECT_GT(partial, 100) << "the rim fades over a pixel instead of stepping";
}

TEST(WheelPaint, NothingToPaintIsAClearPicture) {
    EXPECT_TRUE(PaintWheelSegments(WheelLayout{}, 0).empty());
    const auto pixels = PaintWheelSegments(WheelLayout{}, 8);
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0u), 64);
}

} // namespace
} // namespace gild::test
