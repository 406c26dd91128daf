#pragma once
// PixelOps: the few pixel loops the software renderer runs itself, on ARGB8888 pixels
// (0xAARRGGBB words, straight alpha, as SDL blends them).
//
// SDL's CPU rasteriser is fast at copying a picture 1:1 and at blending one whose own
// alpha says how it shows; it is slow (five to ten times) when it also has to tint or fade
// the picture, or to turn it. So the renderer bakes the tint into a copy (`BakeTint`) or
// draws the turned picture into a copy (`DrawTurned`), and lets SDL blend that copy 1:1.

#include <cstdint>
#include <optional>

namespace gild {

/// Pixels to read: `pixels` points at the top-left of the region, `pitch` is in bytes.
struct ConstPixels {
    const uint32_t* pixels = nullptr;
    int pitch = 0;
    int width = 0;
    int height = 0;
    const uint32_t& At(int x, int y) const {
        return reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(pixels) +
                                                 static_cast<long>(y) * pitch)[x];
    }
};

/// Pixels to write.
struct PixelSpan {
    uint32_t* pixels = nullptr;
    int pitch = 0;
    int width = 0;
    int height = 0;
    uint32_t* Row(int y) const {
        return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(pixels) +
                                           static_cast<long>(y) * pitch);
    }
};

/// A tint as 8-bit channels: each channel of a pixel is multiplied by it (255 = unchanged).
struct Tint8 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const Tint8&) const = default;
    bool Plain() const { return r == 255 && g == 255 && b == 255 && a == 255; }
    bool WhiteRgb() const { return r == 255 && g == 255 && b == 255; }
};

/// `to` = `from` with `tint` multiplied in; both are width x height of `to`.
void BakeTint(const ConstPixels& from, const PixelSpan& to, Tint8 tint);

/// Where each output pixel of a turned (rotated, scaled, flipped) picture samples the
/// source: the source position, in texels from the source region's top-left, of the
/// centre of output pixel (0, 0), and how it moves one pixel right and one pixel down.
struct TurnMap {
    double u0 = 0, v0 = 0;
    double dudx = 1, dvdx = 0;
    double dudy = 0, dvdy = 1;
};

/// Fills every pixel of `to` with the source sampled through `map`, bilinear, tinted;
/// pixels that fall outside the source are left fully transparent. The source is
/// premultiplied (see `Premultiply`), so edges do not darken; what is written is not.
/// Only rows [firstRow, lastRow) when given, so bands can be drawn on several threads.
void DrawTurned(const ConstPixels& from, const PixelSpan& to, const TurnMap& map, Tint8 tint,
                int firstRow = 0, int lastRow = -1);

/// As DrawTurned, but blends the turned, tinted picture straight onto the pixels of `to`
/// (ARGB8888, or RGB888 whose top byte is ignored) as SDL's blending would: what lies
/// under its translucent parts shows through.
void BlendTurned(const ConstPixels& from, const PixelSpan& to, const TurnMap& map, Tint8 tint,
                 int firstRow = 0, int lastRow = -1);

/// `to` = `from` with each colour multiplied by its alpha.
void Premultiply(const ConstPixels& from, const PixelSpan& to);

/// A rectangle of pixels.
struct PixelBounds {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelBounds&) const = default;
};
/// The smallest rectangle holding every pixel that is not fully transparent (empty when
/// there is none).
PixelBounds VisibleBounds(const ConstPixels& pixels);

/// The colour every pixel has, when they all have the same one.
std::optional<uint32_t> UniformColor(const ConstPixels& pixels);

} // namespace gild
