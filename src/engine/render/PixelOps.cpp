/*
 * Works on 32-bit ARGB pixels in plain memory: tinting, drawing through an affine map with
 * bilinear filtering, and scanning for bounds or a single colour. Premultiply prepares the source
 * that DrawTurned and BlendTurned sample, since both expect premultiplied pixels. DrawTurned
 * overwrites its rows with straight-alpha results, while BlendTurned composites over what is there
 * and leaves it premultiplied. Both clip each row with Narrow first, then step through the source
 * in 16.16 fixed point.
 */
#include "engine/render/PixelOps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace gild {
namespace {

// c * m / 255, rounded, for 8-bit c and m.
inline uint32_t Mul8(uint32_t c, uint32_t m) {
    // Gives the rounded quotient without a division: 200 * 128 + 128 = 25728, plus 25728 >> 8 =
    // 100 makes 25828, and >> 8 gives 100 (25600 / 255 = 100.4).
    const uint32_t t = c * m + 128;
    return (t + (t >> 8)) >> 8;
}

inline uint32_t Tinted(uint32_t p, Tint8 t) {
    const uint32_t a = Mul8(p >> 24, t.a);
    // A pixel that ends up invisible becomes 0 as a whole, so no colour is left behind zero alpha.
    if (a == 0) {
        return 0;
    }
    return (a << 24) | (Mul8((p >> 16) & 0xff, t.r) << 16) | (Mul8((p >> 8) & 0xff, t.g) << 8) |
           Mul8(p & 0xff, t.b);
}

// Fixed point with 16 fraction bits for the sampling position.
constexpr int kShift = 16;
constexpr double kOne = 1 << kShift;

// The x range [first, last) of a row where `s0 + x * ds` stays inside (lo, hi).
void Narrow(double s0, double ds, double lo, double hi, int& first, int& last) {
    // The position hardly changes along the row, so the whole row is in or out; dividing by such a
    // step would give useless bounds.
    if (std::fabs(ds) < 1e-12) {
        if (s0 <= lo || s0 >= hi) {
            last = first;
        }
        return;
    }
    double a = (lo - s0) / ds;
    double b = (hi - s0) / ds;
    // A negative step reaches `hi` first, so the crossings are put in ascending order.
    if (a > b) {
        std::swap(a, b);
    }
    // Both limits are excluded. With s0 = -3, ds = 0.5, lo = -1 and hi = 4 the crossings are 4 and
    // 14, giving [5, 14). The range is only tightened, so calling this for u and then v leaves the
    // overlap.
    first = std::max(first, static_cast<int>(std::floor(a)) + 1);
    last = std::min(last, static_cast<int>(std::ceil(b)));
}

// 255 / a in 16.16 fixed point, for turning premultiplied colours back into straight ones.
constexpr std::array<uint32_t, 256> kUnpremultiply = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t a = 1; a < 256; ++a) {
        // Adding a / 2 rounds the quotient. Entry 0 stays 0, as there is no colour to recover.
        t[a] = (255u * 65536u + a / 2) / a;
    }
    return t;
}();

// Two pixels mixed, `f` (0..256) of the way from p to q, all four channels at once (red
// and blue in one word, alpha and green in another).
inline uint32_t Mix(uint32_t p, uint32_t q, uint32_t f) {
    // Each channel has 8 empty bits above it, and the weights add up to 256, so a sum reaches at
    // most 255 * 256 and cannot spill into its neighbour. Mixing 0 and 200 with f = 64 gives 50.
    const uint32_t g = 256 - f;
    const uint32_t rb = (((p & 0xff00ff) * g + (q & 0xff00ff) * f) >> 8) & 0xff00ff;
    const uint32_t ag = ((((p >> 8) & 0xff00ff) * g + ((q >> 8) & 0xff00ff) * f) >> 8) & 0xff00ff;
    return rb | (ag << 8);
}

// One bilinear sample of premultiplied pixels at fixed-point (su, sv), texel centres at
// whole numbers; the result is premultiplied too.
inline uint32_t Sample(const ConstPixels& from, int32_t su, int32_t sv) {
    // The shift rounds down for negative positions as well: -0.25 is -16384, which gives texel -1
    // and a fraction of 192 / 256 = 0.75.
    const int iu = su >> kShift;
    const int iv = sv >> kShift;
    const uint32_t fu = (static_cast<uint32_t>(su) >> (kShift - 8)) & 0xff;
    const uint32_t fv = (static_cast<uint32_t>(sv) >> (kShift - 8)) & 0xff;
    uint32_t p00, p10, p01, p11;
    // With all four texels inside, they can be read without a bounds test for each one.
    if (iu >= 0 && iv >= 0 && iu + 1 < from.width && iv + 1 < from.height) {
        const uint32_t* row0 = &from.At(iu, iv);
        const uint32_t* row1 = &from.At(iu, iv + 1);
        p00 = row0[0];
        p10 = row0[1];
        p01 = row1[0];
        p11 = row1[1];
        if ((p00 | p10 | p01 | p11) == 0) {
            return 0; // the clear parts around a glow
        }
    } else {
        // Beyond the edge is transparent, so edges come out smooth.
        auto at = [&](int x, int y) -> uint32_t {
            return x >= 0 && y >= 0 && x < from.width && y < from.height ? from.At(x, y) : 0;
        };
        p00 = at(iu, iv);
        p10 = at(iu + 1, iv);
        p01 = at(iu, iv + 1);
        p11 = at(iu + 1, iv + 1);
    }
    return Mix(Mix(p00, p10, fu), Mix(p01, p11, fu), fv);
}

inline uint32_t Unpremultiplied(uint32_t p) {
    const uint32_t a = p >> 24;
    if (a == 255 || a == 0) {
        return a == 0 ? 0 : p;
    }
    const uint32_t k = kUnpremultiply[a];
    // For alpha 128 the factor is 130560, so a channel of 64 becomes 128. The product fits 32 bits
    // even for channel 255 at alpha 1; the minimum catches a channel greater than its alpha.
    auto ch = [&](int s) { return std::min<uint32_t>(255, (((p >> s) & 0xff) * k + 32768) >> 16); };
    return (a << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
}

} // namespace

// The size comes from `to`, so `from` must be at least as wide and high. Rows are handled one by
// one because the two may have different pitches.
void BakeTint(const ConstPixels& from, const PixelSpan& to, Tint8 tint) {
    for (int y = 0; y < to.height; ++y) {
        const uint32_t* src = &from.At(0, y);
        uint32_t* dst = to.Row(y);
        if (tint.Plain()) {
            std::memcpy(dst, src, static_cast<size_t>(to.width) * 4);
        } else if (tint.WhiteRgb()) {
            for (int x = 0; x < to.width; ++x) {
                const uint32_t a = Mul8(src[x] >> 24, tint.a);
                dst[x] = a == 0 ? 0 : (a << 24) | (src[x] & 0xffffff);
            }
        } else {
            for (int x = 0; x < to.width; ++x) {
                dst[x] = Tinted(src[x], tint);
            }
        }
    }
}

// Rows [firstRow, lastRow) are drawn, and a negative `lastRow` means down to the bottom. Positions
// depend on `y` alone, so a picture of 100 rows can be drawn as 0..50 and 50..100 with the same
// result.
void DrawTurned(const ConstPixels& from, const PixelSpan& to, const TurnMap& map, Tint8 tint,
                int firstRow, int lastRow) {
    const double w = from.width;
    const double h = from.height;
    const int end = lastRow < 0 ? to.height : std::min(lastRow, to.height);
    for (int y = std::max(0, firstRow); y < end; ++y) {
        uint32_t* row = to.Row(y);
        // Sampling positions with texel centres at whole numbers.
        const double su0 = map.u0 + map.dudy * y - 0.5;
        // The map counts texel edges as whole numbers, so the centre of texel 0 is at 0.5;
        // subtracting it moves that centre to 0.
        const double sv0 = map.v0 + map.dvdy * y - 0.5;
        int first = 0;
        int last = to.width;
        // A sample touches the source while it is within a texel of its edge.
        Narrow(su0, map.dudx, -1, w, first, last);
        Narrow(sv0, map.dvdx, -1, h, first, last);
        if (last <= first) {
            std::memset(row, 0, static_cast<size_t>(to.width) * 4);
            continue;
        }
        // Pixels the source does not reach are cleared, so `to` may hold old contents beforehand.
        std::memset(row, 0, static_cast<size_t>(first) * 4);
        std::memset(row + last, 0, static_cast<size_t>(to.width - last) * 4);
        // The start is computed afresh for each row, so the rounding error of the step builds up
        // along one row only: at most half of 1/65536 texel a pixel, under 0.01 texel after 1000.
        int32_t su = static_cast<int32_t>(std::lround((su0 + map.dudx * first) * kOne));
        int32_t sv = static_cast<int32_t>(std::lround((sv0 + map.dvdx * first) * kOne));
        const int32_t dsu = static_cast<int32_t>(std::lround(map.dudx * kOne));
        const int32_t dsv = static_cast<int32_t>(std::lround(map.dvdx * kOne));
        if (tint.Plain()) {
            for (int x = first; x < last; ++x, su += dsu, sv += dsv) {
                // Filtering happens before the division by alpha, so clear texels do not bleed
                // their colour into the edges.
                row[x] = Unpremultiplied(Sample(from, su, sv));
            }
        } else if (tint.WhiteRgb()) {
            for (int x = first; x < last; ++x, su += dsu, sv += dsv) {
                const uint32_t p = Unpremultiplied(Sample(from, su, sv));
                const uint32_t a = Mul8(p >> 24, tint.a);
                row[x] = a == 0 ? 0 : (a << 24) | (p & 0xffffff);
            }
        } else {
            for (int x = first; x < last; ++x, su += dsu, sv += dsv) {
                row[x] = Tinted(Unpremultiplied(Sample(from, su, sv)), tint);
            }
        }
    }
}

// Takes the same row range as DrawTurned, but pixels outside the source keep their old value, so
// `to` must already hold valid premultiplied pixels.
void BlendTurned(const ConstPixels& from, const PixelSpan& to, const TurnMap& map, Tint8 tint,
                 int firstRow, int lastRow) {
    const double w = from.width;
    const double h = from.height;
    const int end = lastRow < 0 ? to.height : std::min(lastRow, to.height);
    const bool plain = tint.Plain();
    for (int y = std::max(0, firstRow); y < end; ++y) {
        uint32_t* row = to.Row(y);
        const double su0 = map.u0 + map.dudy * y - 0.5;
        const double sv0 = map.v0 + map.dvdy * y - 0.5;
        int first = 0;
        int last = to.width;
        Narrow(su0, map.dudx, -1, w, first, last);
        Narrow(sv0, map.dvdx, -1, h, first, last);
        if (last <= first) {
            continue;
        }
        int32_t su = static_cast<int32_t>(std::lround((su0 + map.dudx * first) * kOne));
        int32_t sv = static_cast<int32_t>(std::lround((sv0 + map.dvdx * first) * kOne));
        const int32_t dsu = static_cast<int32_t>(std::lround(map.dudx * kOne));
        const int32_t dsv = static_cast<int32_t>(std::lround(map.dvdx * kOne));
        for (int x = first; x < last; ++x, su += dsu, sv += dsv) {
            uint32_t p = Sample(from, su, sv); // premultiplied
            if (p == 0) {
                continue;
            }
            if (!plain) {
                // Premultiplied, the tint's alpha scales every channel.
                const uint32_t a = Mul8(p >> 24, tint.a);
                // Each colour is scaled by its own tint and then by the tint's alpha, which keeps
                // it in step with the new pixel alpha.
                p = (a << 24) | (Mul8(Mul8((p >> 16) & 0xff, tint.r), tint.a) << 16) |
                    (Mul8(Mul8((p >> 8) & 0xff, tint.g), tint.a) << 8) |
                    Mul8(Mul8(p & 0xff, tint.b), tint.a);
                if (a == 0) {
                    continue;
                }
            }
            // The share of the old pixel that shows through; an opaque source leaves none and is
            // stored directly.
            const uint32_t keep = 255 - (p >> 24);
            if (keep == 0) {
                row[x] = p;
                continue;
            }
            const uint32_t d = row[x];
            // Source plus what remains of the old pixel: channel 100 at alpha 128 over 200 gives
            // 100 + 200 * 127 / 255 = 200. The minimum keeps a sum above 255 from carrying into
            // the next channel.
            row[x] =
                ((std::min<uint32_t>(255, (p >> 24) + Mul8(d >> 24, keep))) << 24) |
                (std::min<uint32_t>(255, ((p >> 16) & 0xff) + Mul8((d >> 16) & 0xff, keep)) << 16) |
                (std::min<uint32_t>(255, ((p >> 8) & 0xff) + Mul8((d >> 8) & 0xff, keep)) << 8) |
                std::min<uint32_t>(255, (p & 0xff) + Mul8(d & 0xff, keep));
        }
    }
}

void Premultiply(const ConstPixels& from, const PixelSpan& to) {
    for (int y = 0; y < to.height; ++y) {
        const uint32_t* src = &from.At(0, y);
        uint32_t* dst = to.Row(y);
        for (int x = 0; x < to.width; ++x) {
            const uint32_t p = src[x];
            const uint32_t a = p >> 24;
            // Opaque pixels are unchanged by the multiplication and are copied; at alpha 128 a
            // channel of 200 becomes 100. Alpha 0 clears the colour, which cannot be recovered
            // later.
            dst[x] = a == 255 ? p
                              : (a << 24) | (Mul8((p >> 16) & 0xff, a) << 16) |
                                    (Mul8((p >> 8) & 0xff, a) << 8) | Mul8(p & 0xff, a);
        }
    }
}

PixelBounds VisibleBounds(const ConstPixels& pixels) {
    // The edges start inside out, so the first visible pixel sets all four. `right` and `bottom`
    // are exclusive: a single visible pixel at (3, 5) gives left 3, top 5 and size 1 x 1.
    int left = pixels.width, right = 0, top = pixels.height, bottom = 0;
    for (int y = 0; y < pixels.height; ++y) {
        const uint32_t* row = &pixels.At(0, y);
        for (int x = 0; x < pixels.width; ++x) {
            if ((row[x] >> 24) != 0) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
        }
    }
    // Still inside out means that no pixel had any alpha, or that there were no pixels.
    if (right <= left) {
        return {};
    }
    return {left, top, right - left, bottom - top};
}

std::optional<uint32_t> UniformColor(const ConstPixels& pixels) {
    // Tested first because reading pixel (0, 0) below needs at least one pixel.
    if (pixels.width <= 0 || pixels.height <= 0) {
        return std::nullopt;
    }
    const uint32_t first = pixels.At(0, 0);
    for (int y = 0; y < pixels.height; ++y) {
        const uint32_t* row = &pixels.At(0, y);
        for (int x = 0; x < pixels.width; ++x) {
            // The whole word is compared, so two fully transparent pixels with different colour
            // bits count as different.
            if (row[x] != first) {
                return std::nullopt;
            }
        }
    }
    return first;
}

} // namespace gild
