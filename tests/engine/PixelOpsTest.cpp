// The software renderer's own pixel loops: what they write must match what SDL would have
// drawn from the original picture.

#include "engine/render/PixelOps.h"

#include <gtest/gtest.h>
#include <vector>

namespace gild {
namespace {

struct Picture {
    int w, h;
    std::vector<uint32_t> px;
    Picture(int w_, int h_, uint32_t fill = 0) : w(w_), h(h_), px(size_t(w_ * h_), fill) {}
    ConstPixels Read() const { return {px.data(), w * 4, w, h}; }
    PixelSpan Write() { return {px.data(), w * 4, w, h}; }
    uint32_t& at(int x, int y) { return px[size_t(y * w + x)]; }
};

TEST(BakeTint, MultipliesEachChannel) {
    struct Case {
        uint32_t pixel;
        Tint8 tint;
        uint32_t expected;
    };
    const Case cases[] = {
        {0xff804020, {255, 255, 255, 255}, 0xff804020}, // plain: unchanged
        {0xff804020, {255, 255, 255, 128}, 0x80804020}, // faded: alpha only
        {0x80ffffff, {255, 0, 128, 255}, 0x80ff0080},   // tinted white text
        {0x10ffffff, {255, 255, 255, 0}, 0x00000000},   // gone: fully clear
    };
    for (const Case& c : cases) {
        Picture from(3, 2, c.pixel);
        Picture to(3, 2);
        BakeTint(from.Read(), to.Write(), c.tint);
        for (uint32_t p : to.px) {
            EXPECT_EQ(p, c.expected) << std::hex << c.pixel;
        }
    }
}

TEST(DrawTurned, UnturnedMapCopiesAndOutsideStaysClear) {
    Picture src(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            src.at(x, y) = 0xff000000u | uint32_t(x * 60) << 16 | uint32_t(y * 60);
        }
    }
    // Output pixel (x, y) samples texel (x - 2, y - 2): the picture sits at (2, 2).
    Picture out(8, 8, 0xdeadbeef);
    TurnMap map;
    map.u0 = -1.5;
    map.v0 = -1.5;
    DrawTurned(src.Read(), out.Write(), map, {});
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 6 && y >= 2 && y < 6;
            if (inside) {
                EXPECT_EQ(out.at(x, y), src.at(x - 2, y - 2)) << x << "," << y;
            } else if (x == 0 || y == 0 || x == 7 || y == 7) {
                EXPECT_EQ(out.at(x, y), 0u) << x << "," << y;
            }
        }
    }
}

TEST(DrawTurned, EdgesOfATranslucentPictureKeepTheirColour) {
    // Half-way between an opaque red texel and a clear one: half as opaque, still red
    // (a plain average of the words would darken it towards the clear texel's black).
    Picture src(2, 1);
    src.at(0, 0) = 0xffff0000;
    src.at(1, 0) = 0x00000000;
    Picture pre(2, 1);
    Premultiply(src.Read(), pre.Write());
    Picture out(1, 1);
    TurnMap map;
    map.u0 = 1.0; // between the two texel centres
    map.v0 = 0.5;
    DrawTurned(pre.Read(), out.Write(), map, {});
    EXPECT_NEAR(int(out.at(0, 0) >> 24), 128, 1);
    EXPECT_EQ((out.at(0, 0) >> 16) & 0xff, 0xffu);
    EXPECT_EQ(out.at(0, 0) & 0xffff, 0u);
}

TEST(DrawTurned, AQuarterTurnMovesTheCorners) {
    // 2x1 source: left texel red, right texel blue; a quarter turn maps x to y.
    Picture src(2, 1);
    src.at(0, 0) = 0xffff0000;
    src.at(1, 0) = 0xff0000ff;
    Picture out(1, 2);
    TurnMap map;
    map.u0 = 0.5;
    map.v0 = 0.5;
    map.dudx = 0;
    map.dvdx = 1;
    map.dudy = 1;
    map.dvdy = 0;
    DrawTurned(src.Read(), out.Write(), map, {});
    EXPECT_EQ(out.at(0, 0), 0xffff0000u);
    EXPECT_EQ(out.at(0, 1), 0xff0000ffu);
}

TEST(BlendTurned, LandsOnTheFrameAsTheTurnedCopyBlendedOverItWould) {
    // A translucent, tinted gradient turned a little, over a coloured frame: blending it in
    // one pass gives what drawing the copy and blending it straight-alpha gives.
    Picture src(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            src.at(x, y) =
                uint32_t(x * 16 + y) << 24 | uint32_t(x * 15) << 16 | uint32_t(y * 15) << 8 | 0x40;
        }
    }
    Picture pre(16, 16);
    Premultiply(src.Read(), pre.Write());
    TurnMap map;
    map.u0 = -2.0;
    map.v0 = 1.0;
    map.dudx = 0.95;
    map.dvdx = 0.3;
    map.dudy = -0.3;
    map.dvdy = 0.95;
    const uint32_t background = 0xff203a50;
    for (const Tint8 tint : {Tint8{}, Tint8{255, 200, 100, 160}}) {
        Picture copy(20, 20);
        DrawTurned(pre.Read(), copy.Write(), map, tint);
        Picture frame(20, 20, background);
        BlendTurned(pre.Read(), frame.Write(), map, tint);
        for (int i = 0; i < 400; ++i) {
            const uint32_t c = copy.px[size_t(i)];
            const uint32_t a = c >> 24;
            for (int shift : {0, 8, 16}) {
                const int want = int(
                    (((c >> shift) & 0xff) * a + ((background >> shift) & 0xff) * (255 - a) + 127) /
                    255);
                EXPECT_NEAR(int((frame.px[size_t(i)] >> shift) & 0xff), want, 2)
                    << "pixel " << i << " channel " << shift;
            }
            EXPECT_EQ(frame.px[size_t(i)] >> 24, 0xffu) << "the frame stays opaque";
        }
    }
}

TEST(PictureScans, BoundsAndUniformColour) {
    Picture p(5, 4);
    EXPECT_EQ(VisibleBounds(p.Read()), PixelBounds{});
    p.at(1, 2) = 0x01000000;
    p.at(3, 1) = 0xff00ff00;
    EXPECT_EQ(VisibleBounds(p.Read()), (PixelBounds{1, 1, 3, 2}));
    EXPECT_FALSE(UniformColor(p.Read()).has_value());
    Picture flat(3, 3, 0xffffffff);
    EXPECT_EQ(UniformColor(flat.Read()), 0xffffffffu);
}

} // namespace
} // namespace gild
