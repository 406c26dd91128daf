/*
 * Computes the six faces of a die as pixels and turns them into sprites for a box mesh.
 * MakeDiceFaces checks the definition, takes the pixels from FacesOf and uploads them through the
 * renderer. FacesOf keeps the pixels of each look it has drawn and runs DrawFace on worker threads
 * for a new one; DrawFace averages several Shade samples per pixel. DieBoxTextures and DieValueOn
 * read the same side table, so the picture on a side and the value reported for it agree.
 */
#include "engine/view3d/DiceFaces.h"

#include "engine/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Resources.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <future>
#include <mutex>
#include <string>
#include <utility>

namespace gild {
namespace {

// In BoxSide order: right, left, top, bottom, front, back.
constexpr int kValueOnSide[6] = {2, 5, 1, 6, 3, 4};

struct Pip {
    float x, y; // centre, fractions of the face, y down
};

// With y down, {hi, lo} is the top-right pip. A value outside 1 to 5 gets the six.
std::vector<Pip> PipsOf(int value) {
    constexpr float lo = 0.27f;
    constexpr float mid = 0.5f;
    constexpr float hi = 0.73f;
    switch (value) {
    case 1:
        return {{mid, mid}};
    case 2:
        return {{hi, lo}, {lo, hi}};
    case 3:
        return {{hi, lo}, {mid, mid}, {lo, hi}};
    case 4:
        return {{lo, lo}, {hi, lo}, {lo, hi}, {hi, hi}};
    case 5:
        return {{lo, lo}, {hi, lo}, {mid, mid}, {lo, hi}, {hi, hi}};
    default:
        return {{lo, lo}, {hi, lo}, {lo, mid}, {hi, mid}, {lo, hi}, {hi, hi}};
    }
}

// Eases from 0 at edge0 to 1 at edge1 and is flat at both ends: a quarter of the way gives 0.156,
// halfway 0.5. The edges must differ, since their distance is the divisor.
float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// The colour of the face at (u, v) (fractions, y down).
Color Shade(const DiceFacesDef& def, const std::vector<Pip>& pips, float radius, Color pipColor,
            float u, float v) {
    // The rim: the face darkens towards its edges, most at the corners.
    const float du = std::min(u, 1 - u);
    const float dv = std::min(v, 1 - v);
    constexpr float bevel = 0.12f;
    // Zero once both distances reach the bevel, so the middle is the plain face colour. At the
    // middle of a side corner equals bevel and the colour is the full edge one; at u = v = 0.06 it
    // is about 0.085, and rim comes out near 0.21.
    const float corner = std::hypot(std::max(0.0f, bevel - du), std::max(0.0f, bevel - dv));
    const float rim = Smooth(0, 1, std::max(0.0f, 1 - corner / bevel));
    Color c = Color::Lerp(def.edge, def.face, rim);
    for (const Pip& p : pips) {
        const float dx = u - p.x;
        const float dy = v - p.y;
        const float d = std::sqrt(dx * dx + dy * dy);
        // The first pip containing the point decides. At its centre glow is 0.5, squared 0.25, so
        // the pip colour moves about 9% towards the face; at the bottom-right rim it moves the
        // full 35%.
        if (d < radius) {
            // A hollow: darker towards the top-left rim, lit inside at the bottom-right.
            const float glow = std::clamp((dx + dy) / (radius * 2.0f) + 0.5f, 0.0f, 1.0f);
            return Color::Lerp(pipColor, Color::Lerp(pipColor, def.face, 0.35f), glow * glow);
        }
    }
    return c;
}

// The face's pixels, 0xAARRGGBB row by row; pure arithmetic, so any thread may draw it.
std::vector<uint32_t> DrawFace(const DiceFacesDef& def, int value) {
    // Has to be positive, as it is a divisor below; MakeDiceFaces brings it into 16 to 1024 first.
    const int n = def.pixels;
    std::vector<uint32_t> pixels(static_cast<size_t>(n) * static_cast<size_t>(n));
    const std::vector<Pip> pips = PipsOf(value);
    const float radius = value == 1 ? 0.15f : 0.092f;
    const Color pipColor = value == 1 ? def.onePip : def.pip;
    constexpr int kSamples = 4; // per pixel each way: smooth pip edges
    // The size of one sample as a fraction of the face. With 128 pixels it is 1/512, and the added
    // half step puts each sample in the middle of its cell, the first at 0.5/512.
    const float inv = 1.0f / static_cast<float>(n * kSamples);
    for (int y = 0; y < n; ++y) {
        uint32_t* row = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(n);
        for (int x = 0; x < n; ++x) {
            float r = 0, g = 0, b = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Color c = Shade(def, pips, radius, pipColor,
                                          static_cast<float>(x * kSamples + sx) * inv + 0.5f * inv,
                                          static_cast<float>(y * kSamples + sy) * inv + 0.5f * inv);
                    r += c.r;
                    g += c.g;
                    b += c.b;
                }
            }
            const float k = 1.0f / (kSamples * kSamples);
            const Color avg{r * k, g * k, b * k, 1};
            row[x] = 0xff000000u | (uint32_t{avg.R8()} << 16) | (uint32_t{avg.G8()} << 8) |
                     uint32_t{avg.B8()};
        }
    }
    return pixels;
}

// The key of the kept faces. A new DiceFacesDef field that changes the picture must be compared
// here, or FacesOf returns faces drawn for another look.
bool SameLook(const DiceFacesDef& a, const DiceFacesDef& b) {
    return a.pixels == b.pixels && a.face == b.face && a.edge == b.edge && a.pip == b.pip &&
           a.onePip == b.onePip;
}

using FacePixels = std::array<std::vector<uint32_t>, 6>;

// The faces of a look, drawn once a run: the six at once on worker threads the first
// time (a face is a few milliseconds of arithmetic), kept for every later table.
const FacePixels& FacesOf(const DiceFacesDef& def) {
    static std::mutex mutex;
    static std::vector<std::pair<DiceFacesDef, FacePixels>> drawn;
    // Held while drawing too, so a second caller wanting the same look waits and finds it instead
    // of drawing it again. The returned reference points into `drawn`, which can move its entries
    // when a look is added, so it must not be kept across calls.
    std::lock_guard lock(mutex);
    for (const auto& [look, faces] : drawn) {
        if (SameLook(look, def)) {
            return faces;
        }
    }
    std::array<std::future<std::vector<uint32_t>>, 6> jobs;
    for (int value = 1; value <= 6; ++value) {
        // The async policy makes the jobs run at once; the default one may put them off until
        // get(). Each job has its own copy of the definition.
        jobs[static_cast<size_t>(value - 1)] =
            std::async(std::launch::async, [def, value] { return DrawFace(def, value); });
    }
    FacePixels faces;
    for (size_t i = 0; i < jobs.size(); ++i) {
        faces[i] = jobs[i].get();
    }
    drawn.emplace_back(def, std::move(faces));
    return drawn.back().second;
}

} // namespace

std::array<SpriteRef, 6> MakeDiceFaces(const DiceFacesDef& given) {
    std::array<SpriteRef, 6> faces{};
    Renderer* renderer = Renderer::Current();
    if (!GILD_ASSERT(renderer, "dice faces are drawn once the renderer exists")) {
        return faces;
    }
    DiceFacesDef def = given;
    if (!GILD_ASSERT(def.pixels >= 16 && def.pixels <= 1024, "dice faces are 16 to 1024 pixels")) {
        // Clamped before the lookup, so sizes 2000 and 1024 of the same colours share one kept
        // look.
        def.pixels = std::clamp(def.pixels, 16, 1024);
    }
    const FacePixels& pixels = FacesOf(def);
    for (int value = 1; value <= 6; ++value) {
        const auto i = static_cast<size_t>(value - 1);
        faces[i] = renderer->resources().FromPixels("dice/face" + std::to_string(value),
                                                    pixels[i].data(), def.pixels, def.pixels, 2.0f);
        // A failed face stays null and is logged; the others are still made.
        if (!faces[i]) {
            Log::Error("cannot make die face {}: {}", value, SDL_GetError());
        }
    }
    return faces;
}

std::vector<SpriteRef> DieBoxTextures(const std::array<SpriteRef, 6>& faces) {
    std::vector<SpriteRef> sides;
    // Slot 0 (Right) shows 2, so faces[1] goes in first.
    for (int value : kValueOnSide) {
        sides.push_back(faces[static_cast<size_t>(value - 1)]);
    }
    return sides;
}

int DieValueOn(BoxSide side) {
    // The BoxSide value is the table index, so the enum's order and the table's must match: Top is
    // 2 and gives 1.
    return kValueOnSide[static_cast<size_t>(side)];
}

} // namespace gild
