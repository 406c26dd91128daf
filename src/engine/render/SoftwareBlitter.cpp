/*
 * Draws pictures for the CPU rasteriser by turning each request into a fill, a 1:1 copy of a
 * ready-made texture, or a direct blend into the frame's pixels. Tints and still turned pictures
 * are made once in the baked cache under a key that describes the result, and later draws with the
 * same key copy it. Turned pictures first pass through a small cache of premultiplied, cropped
 * sources, then through an inverse map from output pixels to texels. EndFrame has to run once per
 * frame, because the frame counter decides both what is stale and whether a turned picture stood
 * still.
 */
#include "engine/render/SoftwareBlitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <thread>
#include <utility>

namespace gild {
namespace {

// Keys of made pictures say what they are.
enum Kind : int64_t { kTinted = 1, kWithoutAlpha = 2, kTurned = 3, kFlatTile = 4 };

// The source id of flat-colour tiles (texture ids count up from 1).
constexpr uint64_t kFlatSource = ~uint64_t{0};
constexpr int kTileSize = 256;

int64_t Packed(Tint8 t) {
    return (int64_t{t.a} << 24) | (int64_t{t.r} << 16) | (int64_t{t.g} << 8) | t.b;
}

// Multiplies each channel with rounding: 200 tinted by 128 gives (25600 + 127) / 255 = 100, and a
// tint of 255 leaves a channel unchanged.
uint32_t TintedColor(uint32_t argb, Tint8 t) {
    auto mul = [](uint32_t c, uint32_t m) { return (c * m + 127) / 255; };
    return (mul(argb >> 24, t.a) << 24) | (mul((argb >> 16) & 0xff, t.r) << 16) |
           (mul((argb >> 8) & 0xff, t.g) << 8) | mul(argb & 0xff, t.b);
}

// The part `src` of a kept surface, or none when it does not lie inside it.
bool Region(const SDL_Surface* surface, const SDL_Rect& src, ConstPixels& out) {
    if (!surface || src.x < 0 || src.y < 0 || src.w <= 0 || src.h <= 0 ||
        src.x + src.w > surface->w || src.y + src.h > surface->h) {
        return false;
    }
    // The pitch is in bytes and may exceed the row's width, so rows are stepped in bytes and only
    // then columns in pixels.
    const auto* base =
        static_cast<const uint8_t*>(surface->pixels) + static_cast<long>(src.y) * surface->pitch;
    out = {reinterpret_cast<const uint32_t*>(base) + src.x, surface->pitch, src.w, src.h};
    return true;
}

// Fixed-point images of a sampling map, for keys.
int64_t Fixed(double v, double one) {
    return static_cast<int64_t>(std::llround(v * one));
}

// Threads that help draw big turned pictures: a few, leaving the cores this process may
// use for the picture decoders, the sound thread and the machine.
int HelperThreads() {
    // 8 cores give 3 helpers, 3 cores or fewer give none, and from 12 cores on it stays at 5.
    return std::clamp(UsableCores() / 2 - 1, 0, 5);
}

} // namespace

SoftwareBlitter::SoftwareBlitter(SDL_Renderer* renderer)
    : renderer_(renderer), scaled_(renderer), baked_(renderer), workers_(HelperThreads()) {}

// Colour, alpha and blend settings stay on a texture between copies, and one made texture serves
// many alphas, so all three are set before each copy.
void SoftwareBlitter::CopyMade(const BakedCache::Made& made, const SDL_Rect& dst, uint8_t alpha) {
    SDL_Texture* t = made.texture->sdl();
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, alpha);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(renderer_, t, &made.region, &dst);
}

bool SoftwareBlitter::Copy(const Texture& texture, const SDL_Rect& src, const SDL_Rect& dst,
                           Tint8 tint) {
    if (texture.uniformColor) {
        Fill(dst, TintedColor(*texture.uniformColor, tint));
        return true;
    }
    SDL_Texture* t = texture.sdl();
    if (tint.Plain()) {
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
        SDL_SetTextureBlendMode(t, texture.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(renderer_, t, &src, &dst);
        return true;
    }
    ConstPixels from;
    if (!Region(texture.pixels(), src, from)) {
        return false;
    }
    // An opaque picture fading: the same pixels without an alpha channel, which SDL fades
    // on its fast path; one copy serves every step of the fade.
    const bool withoutAlpha = texture.opaque && tint.WhiteRgb();
    // The fade's key holds 0 in place of the tint, so all its steps find the same entry; otherwise
    // the packed tint is part of the key and each tint gets its own copy.
    const BakedCache::Key key{texture.id(),
                              {withoutAlpha ? kWithoutAlpha : kTinted, src.x, src.y, src.w, src.h,
                               withoutAlpha ? 0 : Packed(tint)}};
    const Tint8 baked = withoutAlpha ? Tint8{} : tint;
    const auto made = baked_.Get(key, src.w, src.h, withoutAlpha, [&](uint32_t* px, int pitch) {
        BakeTint(from, {px, pitch, src.w, src.h}, baked);
    });
    if (!made.texture) {
        return false;
    }
    // The alpha is applied here only when it was left out of the pixels; applying it to a tinted
    // copy as well would fade it twice.
    CopyMade(made, dst, withoutAlpha ? tint.a : 255);
    return true;
}

void SoftwareBlitter::Fill(const SDL_Rect& dst, uint32_t argb) {
    const uint8_t alpha = static_cast<uint8_t>(argb >> 24);
    if (alpha == 0 || dst.w <= 0 || dst.h <= 0) {
        return;
    }
    const uint8_t r = (argb >> 16) & 0xff, g = (argb >> 8) & 0xff, b = argb & 0xff;
    // The key drops the alpha and the tile is filled opaque, so one tile per colour serves every
    // translucency. A 600 pixel wide fill takes copies of 256, 256 and 88.
    if (alpha < 255) {
        // A translucent fill is a plain tile of the colour faded on SDL's fast path, copied
        // 1:1 as many times as it takes.
        const BakedCache::Key key{kFlatSource, {kFlatTile, argb & 0xffffff}};
        const auto tile = baked_.Get(key, kTileSize, kTileSize, true, [&](uint32_t* px, int pitch) {
            for (int y = 0; y < kTileSize; ++y) {
                std::fill_n(reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(px) +
                                                        static_cast<long>(y) * pitch),
                            kTileSize, 0xff000000u | argb);
            }
        });
        if (tile.texture) {
            for (int y = dst.y; y < dst.y + dst.h; y += kTileSize) {
                for (int x = dst.x; x < dst.x + dst.w; x += kTileSize) {
                    const int w = std::min(kTileSize, dst.x + dst.w - x);
                    const int h = std::min(kTileSize, dst.y + dst.h - y);
                    CopyMade({tile.texture, {0, 0, w, h}}, {x, y, w, h}, alpha);
                }
            }
            return;
        }
    }
    // Reached by opaque fills, and by translucent ones when no tile could be made. The draw blend
    // mode is put back to blending afterwards.
    SDL_SetRenderDrawBlendMode(renderer_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, r, g, b, alpha);
    SDL_RenderFillRect(renderer_, &dst);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Finds or makes the premultiplied, cropped copy of a source region; null when the region has no
// kept pixels or no room can be made. The pointer leads into a vector, so it holds only until the
// next Prepare or EndFrame.
const SoftwareBlitter::Prepared* SoftwareBlitter::Prepare(const Texture& texture,
                                                          const SDL_Rect& src) {
    for (Prepared& p : prepared_) {
        if (p.source == texture.id() && p.src.x == src.x && p.src.y == src.y && p.src.w == src.w &&
            p.src.h == src.h) {
            p.lastUsed = frame_;
            return &p;
        }
    }
    ConstPixels from;
    if (!Region(texture.pixels(), src, from)) {
        return nullptr;
    }
    Prepared p;
    p.source = texture.id();
    p.src = src;
    p.lastUsed = frame_;
    p.visible = VisibleBounds(from);
    const size_t bytes = static_cast<size_t>(p.visible.width) * p.visible.height * 4;
    // Make room: the least recently used go first; what this frame uses stays.
    while (preparedBytes_ + bytes > kPreparedBudgetBytes) {
        auto oldest = std::min_element(
            prepared_.begin(), prepared_.end(),
            [](const Prepared& a, const Prepared& b) { return a.lastUsed < b.lastUsed; });
        // An empty cache ends here too: a visible part above 2,097,152 pixels (8 MiB at 4 bytes
        // each) cannot fit at all.
        if (oldest == prepared_.end() || oldest->lastUsed == frame_) {
            return nullptr;
        }
        preparedBytes_ -= oldest->pixels.size() * 4;
        prepared_.erase(oldest);
    }
    p.pixels.resize(bytes / 4);
    const ConstPixels visible{&from.At(p.visible.x, p.visible.y), from.pitch, p.visible.width,
                              p.visible.height};
    Premultiply(visible, {p.pixels.data(), p.visible.width * 4, p.visible.width, p.visible.height});
    preparedBytes_ += bytes;
    prepared_.push_back(std::move(p));
    return &prepared_.back();
}

// True also covers the cases where nothing needs drawing, so the caller falls back only on false.
// The visible part's corners are turned forward to find the output rectangle, then each output
// pixel is mapped backward to the texel it shows.
bool SoftwareBlitter::DrawTurned(const Texture& texture, const SDL_Rect& src, const Turn& turn,
                                 Tint8 tint, const SDL_Rect& clip) {
    if (turn.size.x <= 0 || turn.size.y <= 0) {
        return true;
    }
    // A flat colour is sampled as a picture of its size on screen, so its edges stay crisp.
    const bool flat = texture.uniformColor.has_value();
    const Prepared* prepared = nullptr;
    int srcW = src.w;
    int srcH = src.h;
    if (flat) {
        srcW = std::max(1, static_cast<int>(std::lround(turn.size.x)));
        srcH = std::max(1, static_cast<int>(std::lround(turn.size.y)));
        if (srcW > 8192 || srcH > 8192) {
            return false;
        }
        uint32_t color = 0;
        Premultiply({&*texture.uniformColor, 4, 1, 1}, {&color, 4, 1, 1});
        flat_.pixels.assign(static_cast<size_t>(srcW), color);
        flat_.visible = {0, 0, srcW, srcH};
        prepared = &flat_;
    } else {
        prepared = Prepare(texture, src);
    }
    if (!prepared) {
        return false;
    }
    const PixelBounds& vis = prepared->visible;
    if (vis.width <= 0 || vis.height <= 0) {
        return true; // wholly transparent
    }
    ConstPixels from = prepared->View();
    if (flat) {
        // A pitch of 0 makes every row read the same memory, so a flat colour needs `srcW` pixels
        // instead of `srcW` × `srcH`.
        from.pitch = 0;
    }
    const double rad = turn.degrees * std::numbers::pi / 180.0;
    const double c = std::cos(rad);
    const double s = std::sin(rad);
    const double kx = srcW / static_cast<double>(turn.size.x); // texels per output pixel
    const double ky = srcH / static_cast<double>(turn.size.y);
    // Bounds on screen of the visible part, cut to the clip.
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    // Flips mirror within the whole source, not the visible part: with `srcW` 100, a visible part
    // from 10 to 30 lands at 70 to 90.
    for (const auto& [tx, ty] :
         {std::pair{vis.x, vis.y}, std::pair{vis.x + vis.width, vis.y},
          std::pair{vis.x + vis.width, vis.y + vis.height}, std::pair{vis.x, vis.y + vis.height}}) {
        const double qx = turn.offset.x + (turn.flipX ? srcW - tx : tx) / kx;
        const double qy = turn.offset.y + (turn.flipY ? srcH - ty : ty) / ky;
        const double x = turn.pivot.x + qx * c - qy * s;
        const double y = turn.pivot.y + qx * s + qy * c;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    // Rounded outwards with a pixel to spare on each side, so rounding cuts no edge off.
    int left = std::max(clip.x, static_cast<int>(std::floor(minX)) - 1);
    int top = std::max(clip.y, static_cast<int>(std::floor(minY)) - 1);
    int right = std::min(clip.x + clip.w, static_cast<int>(std::ceil(maxX)) + 1);
    int bottom = std::min(clip.y + clip.h, static_cast<int>(std::ceil(maxY)) + 1);
    if (target_) {
        // Blended straight into the frame: never a pixel outside it, whatever the clip says.
        left = std::max(left, 0);
        top = std::max(top, 0);
        right = std::min(right, target_->w);
        bottom = std::min(bottom, target_->h);
    }
    if (right <= left || bottom <= top) {
        return true; // nothing of it shows
    }
    // Output pixel centres back to source texels: unturn about the pivot, then scale.
    const double dx = left + 0.5 - turn.pivot.x;
    const double dy = top + 0.5 - turn.pivot.y;
    TurnMap map;
    // The inverse of the rotation used for the corners. Unturned, with pivot 0, offset 10 and a
    // 200 texel picture drawn 100 wide (`kx` 2), the pixel at 10 has its centre at 10.5 and
    // samples (10.5 - 10) * 2 = texel position 1.
    map.u0 = (dx * c + dy * s - turn.offset.x) * kx;
    map.v0 = (-dx * s + dy * c - turn.offset.y) * ky;
    map.dudx = c * kx;
    map.dvdx = -s * ky;
    map.dudy = s * kx;
    map.dvdy = c * ky;
    // Mirroring the start also reverses the steps along both output axes.
    if (turn.flipX) {
        map.u0 = srcW - map.u0;
        map.dudx = -map.dudx;
        map.dudy = -map.dudy;
    }
    if (turn.flipY) {
        map.v0 = srcH - map.v0;
        map.dvdx = -map.dvdx;
        map.dvdy = -map.dvdy;
    }
    // The prepared pixels start at the visible part's corner.
    map.u0 -= vis.x;
    // Must follow the flips, because the visible bounds are counted in the unflipped source.
    map.v0 -= vis.y;
    const int w = right - left;
    const int h = bottom - top;
    constexpr double kPos = 1 << 12;
    constexpr double kStep = 1 << 20;
    // Positions are rounded to 1/4096 texel so that tiny float noise does not look like movement.
    // Steps are kept finer because their error adds up: over 2000 pixels it stays near 0.001
    // texel.
    const BakedCache::Key key{texture.id(),
                              {kTurned, src.x, src.y, srcW, srcH, left, top, Fixed(map.u0, kPos),
                               Fixed(map.v0, kPos), Fixed(map.dudx, kStep), Fixed(map.dvdx, kStep),
                               Fixed(map.dudy, kStep), Fixed(map.dvdy, kStep), Packed(tint)}};
    if (target_) {
        LastTurn& seen = lastTurns_[{static_cast<int64_t>(texture.id()), src.x, src.y, srcW, srcH}];
        // Still means the same key in the frame just before. A source drawn twice in one frame at
        // different places overwrites its own record, so both draws count as moving.
        const bool still = seen.frame + 1 == frame_ && seen.key == key;
        seen = {key, frame_};
        if (!still) {
            // Moving: drawn and blended in one pass, straight into the frame.
            SDL_RenderFlush(renderer_); // what SDL still has to draw goes under it
            auto* base = static_cast<uint8_t*>(target_->pixels) +
                         static_cast<long>(top) * target_->pitch + static_cast<long>(left) * 4;
            const PixelSpan to{reinterpret_cast<uint32_t*>(base), target_->pitch, w, h};
            // Each band writes only its own rows of the frame, so the threads need no lock. Run
            // returns after the last band, which keeps the captured locals alive long enough.
            workers_.Run(h, [&](int first, int last) {
                gild::BlendTurned(from, to, map, tint, first, last);
            });
            return true;
        }
    }
    // Reached when the picture stood still or there is no writable target. The tint goes into the
    // pixels here, hence the full alpha in the copy below.
    const auto made = baked_.Get(key, w, h, false, [&](uint32_t* px, int pitch) {
        workers_.Run(h, [&](int first, int last) {
            gild::DrawTurned(from, {px, pitch, w, h}, map, tint, first, last);
        });
    });
    if (!made.texture) {
        return false;
    }
    CopyMade(made, {left, top, w, h}, 255);
    return true;
}

void SoftwareBlitter::SetTarget(SDL_Surface* target) {
    // The blending loop writes 32-bit pixels in this channel order; with any other format the
    // target is null and turned pictures go through the baked cache. The surface is only pointed
    // to, so it must outlive its use as target.
    const bool usable = target && target->pixels &&
                        (target->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                         target->format->format == SDL_PIXELFORMAT_RGB888);
    target_ = usable ? target : nullptr;
}

void SoftwareBlitter::EndFrame() {
    scaled_.EndFrame();
    baked_.EndFrame();
    ++frame_;
    if (frame_ % 30 == 0) {
        // A record this old can no longer pass the previous-frame test, so dropping it changes
        // nothing drawn.
        std::erase_if(lastTurns_, [&](const auto& kv) { return frame_ - kv.second.frame > 2; });
        // Unused sources go after more than 120 frames, looked for every 30, so at 150 at the
        // latest. The byte count is lowered inside the test, by the same amount Prepare added.
        std::erase_if(prepared_, [&](const Prepared& p) {
            if (frame_ - p.lastUsed <= 120) {
                return false;
            }
            preparedBytes_ -= p.pixels.size() * 4;
            return true;
        });
    }
}

} // namespace gild
