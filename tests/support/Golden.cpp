/*
 * Compares two pictures pixel by pixel under two limits that catch different faults. The count of
 * clearly different pixels catches small, strong changes; the mean catches a faint shift over the
 * whole picture, such as every channel being off by 2, which the count would miss.
 */
#include "support/Golden.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdlib>
#include <memory>

namespace gild::test {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfacePtr Load(const std::filesystem::path& p) {
    SurfacePtr raw(IMG_Load(p.string().c_str()), &SDL_FreeSurface);
    if (!raw) {
        return {nullptr, &SDL_FreeSurface};
    }
    // One common format gives both pictures four bytes per pixel, whatever the files hold. The
    // result is null if the conversion fails.
    return {SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0), &SDL_FreeSurface};
}

} // namespace

void ExpectMatchesGolden(const std::filesystem::path& shot, const std::filesystem::path& golden) {
    ASSERT_TRUE(std::filesystem::exists(shot)) << "no screenshot at " << shot;
    SurfacePtr a = Load(shot);
    SurfacePtr b = Load(golden);
    ASSERT_TRUE(a && b) << "cannot read " << shot << " or " << golden;
    ASSERT_EQ(a->w, b->w);
    ASSERT_EQ(a->h, b->h);
    int off = 0;
    double total = 0;
    for (int y = 0; y < a->h; ++y) {
        // Rows are found by pitch, since a surface may pad its rows beyond w * 4 bytes.
        const auto* pa = static_cast<const uint8_t*>(a->pixels) + y * a->pitch;
        const auto* pb = static_cast<const uint8_t*>(b->pixels) + y * b->pitch;
        for (int x = 0; x < a->w * 4; x += 4) {
            int worst = 0;
            // On a little-endian machine the bytes are blue, green, red, alpha, so alpha is left
            // out.
            for (int c = 0; c < 3; ++c) {
                const int d = std::abs(pa[x + c] - pb[x + c]);
                worst = std::max(worst, d);
                total += d;
            }
            off += worst > 24 ? 1 : 0;
        }
    }
    const double pixels = static_cast<double>(a->w) * a->h;
    // For 400 x 300 pixels, 239 clearly different ones pass and 241 fail.
    EXPECT_LT(off / pixels, 0.002) << off << " pixels differ clearly; see " << shot;
    EXPECT_LT(total / (pixels * 3), 1.0) << "mean difference per channel; see " << shot;
}

} // namespace gild::test
