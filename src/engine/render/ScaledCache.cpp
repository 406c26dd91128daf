/*
 * Keeps copies of textures already stretched to the size they are drawn at, plain or 9-sliced, so
 * the stretching is not repeated each frame. Scaled and Sliced describe the copy with a key and a
 * function that paints it; Lookup runs that function only when the copy is worth making. Null
 * means there is no copy to use now. EndFrame must run once per frame, since both the waiting and
 * the clearing out count in frame_.
 */
#include "engine/render/ScaledCache.h"

#include <functional>

namespace gild {
namespace {

constexpr uint64_t kKeepFrames = 120;

SDL_Surface* NewSurface(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s) {
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        SDL_FillRect(s, nullptr, 0);
    }
    return s;
}

void Stretch(SDL_Surface* from, SDL_Rect src, SDL_Surface* to, SDL_Rect dst) {
    // Empty pieces are normal: a 9-slice with a zero border produces them.
    if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) {
        return;
    }
    if (src.w == dst.w && src.h == dst.h) {
        // A straight copy of the pixels, alpha included (no blending onto the empty result).
        SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(from, &src, to, &dst);
    } else {
        SDL_SoftStretchLinear(from, &src, to, &dst);
    }
}

} // namespace

Texture* ScaledCache::Lookup(const Key& key, const std::function<SDL_Surface*()>& make) {
    Entry& e = entries_[key];
    if (e.texture) {
        e.lastUsed = frame_;
        return e.texture.get();
    }
    // Zero marks an entry that operator[] has just created. A key first asked for in frame 10 gets
    // null there, and its copy is made when it is asked for again in a later frame.
    if (e.lastUsed == 0) {
        e.firstSeen = frame_;
    }
    e.lastUsed = frame_;
    if (e.firstSeen == frame_) {
        return nullptr; // seen for the first time: wait to see it stay
    }
    // Checked before the copy is made, so the total can end up over the budget by one copy.
    if (bytes_ >= kBudgetBytes) {
        return nullptr; // full: stretched while drawn until older entries go
    }
    SDL_Surface* s = make();
    if (!s) {
        return nullptr;
    }
    // The texture's own pixels are its CPU copy.
    e.texture = Texture::FromArgb(renderer_, s, true);
    SDL_FreeSurface(s);
    if (!e.texture) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(e.texture->sdl(), SDL_BLENDMODE_BLEND);
    e.bytes = e.texture->Bytes();
    bytes_ += e.bytes;
    return e.texture.get();
}

// The cache owns the returned texture and EndFrame may destroy it, so callers should ask again
// each frame. A source without CPU pixels gives null.
Texture* ScaledCache::Scaled(const Texture& texture, const SDL_Rect& src, int w, int h) {
    SDL_Surface* pixels = texture.pixels();
    if (!pixels || w <= 0 || h <= 0 || w > 4096 || h > 4096) {
        return nullptr;
    }
    const Key key{texture.id(), src.x, src.y, src.w, src.h, w, h, {}};
    Texture* t = Lookup(key, [&]() -> SDL_Surface* {
        SDL_Surface* s = NewSurface(w, h);
        if (s) {
            Stretch(pixels, src, s, {0, 0, w, h});
        }
        return s;
    });
    if (t) {
        t->opaque = texture.opaque;
    }
    return t;
}

Texture* ScaledCache::Sliced(const Texture& texture, const SDL_Rect& src,
                             const std::array<int, 4>& sb, int w, int h,
                             const std::array<int, 4>& db) {
    SDL_Surface* pixels = texture.pixels();
    if (!pixels || w <= 0 || h <= 0 || w > 4096 || h > 4096) {
        return nullptr;
    }
    const Key key{
        texture.id(), src.x, src.y, src.w,
        src.h,        w,     h,     {sb[0], sb[1], sb[2], sb[3], db[0], db[1], db[2], db[3]}};
    return Lookup(key, [&]() -> SDL_Surface* {
        SDL_Surface* s = NewSurface(w, h);
        if (!s) {
            return nullptr;
        }
        // Columns and rows of the source (left, centre, right) and of the result.
        const int sx[4] = {src.x, src.x + sb[0], src.x + src.w - sb[2], src.x + src.w};
        const int sy[4] = {src.y, src.y + sb[1], src.y + src.h - sb[3], src.y + src.h};
        // Borders run left, top, right, bottom. With w = 200, left 20 and right 30 the columns
        // start at 0, 20 and 170, leaving a centre of 150. If the borders are wider than w, the
        // centre comes out negative and Stretch skips it.
        const int dx[4] = {0, db[0], w - db[2], w};
        const int dy[4] = {0, db[1], h - db[3], h};
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 3; ++i) {
                Stretch(pixels, {sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]}, s,
                        {dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]});
            }
        }
        return s;
    });
}

void ScaledCache::EndFrame() {
    ++frame_;
    if (frame_ % 30 != 0) {
        return;
    }
    const uint64_t now = frame_;
    // Sweeping every 30 frames means an entry goes 121 to 150 frames after its last use. Entries
    // that never got a texture go too, and their key then counts as new again.
    std::erase_if(entries_, [&](const auto& kv) {
        if (now - kv.second.lastUsed <= kKeepFrames) {
            return false;
        }
        bytes_ -= kv.second.bytes;
        return true;
    });
}

} // namespace gild
