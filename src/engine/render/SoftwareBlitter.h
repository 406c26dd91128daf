#pragma once
// SoftwareBlitter: how the renderer draws pictures when SDL's CPU rasteriser does the work.
//
// SDL copies a picture 1:1 fast, and blends one by its own alpha fast; everything else
// (stretching, tinting, fading a translucent picture, turning) runs through slow general
// loops. So the blitter hands SDL only 1:1 copies:
//
//   - a picture drawn stretched is pre-scaled once (`ScaledCache`);
//   - a tinted or faded picture is copied with the tint baked in; an opaque picture that
//     fades is copied without its alpha channel and faded by SDL's fast path;
//   - a turned (rotated or flipped) picture is drawn by our own loop (on a few threads)
//     into a copy the size of its visible part's bounds on screen, remade only when it
//     moves;
//   - a picture of one flat colour (the white square under plain-colour images) is a fill.
//
// Every method returns false when it cannot help (no CPU copy of the pixels, cache full);
// the caller then draws the ordinary way.

#include "engine/Math.h"
#include "engine/render/BakedCache.h"
#include "engine/render/PixelOps.h"
#include "engine/render/RowWorkers.h"
#include "engine/render/ScaledCache.h"

#include <SDL.h>
#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace gild {

/// Where a turned picture goes, in output pixels: before turning, its top-left corner is
/// at `pivot + offset` and it is `size` big; it turns about `pivot` by `degrees`
/// (clockwise on screen, as SDL counts), after flipping within its own bounds.
struct Turn {
    Vec2 pivot;
    Vec2 offset;
    Vec2 size;
    float degrees = 0;
    bool flipX = false;
    bool flipY = false;
};

class SoftwareBlitter {
public:
    explicit SoftwareBlitter(SDL_Renderer* renderer);

    /// Bytes its caches hold now (pre-scaled, baked and prepared turned pictures).
    size_t cachedBytes() const { return scaled_.bytes() + baked_.bytes() + preparedBytes_; }

    /// `src` of `texture` copied to `dst` of the same size, tinted.
    bool Copy(const Texture& texture, const SDL_Rect& src, const SDL_Rect& dst, Tint8 tint);
    /// `dst` filled with `argb` (blended when it is translucent).
    void Fill(const SDL_Rect& dst, uint32_t argb);
    /// `src` of `texture` drawn turned, tinted, inside `clip` (output pixels).
    bool DrawTurned(const Texture& texture, const SDL_Rect& src, const Turn& turn, Tint8 tint,
                    const SDL_Rect& clip);

    /// The pixels the renderer draws into this frame (ARGB8888 or RGB888), or null when
    /// they cannot be written directly. A turned picture that moves is blended straight
    /// into them; one that stands still is made once and copied.
    void SetTarget(SDL_Surface* target);

    ScaledCache& scaled() { return scaled_; }
    BakedCache& baked() { return baked_; }
    /// Called once per frame.
    void EndFrame();

private:
    // A picture ready to be turned: premultiplied, cut to the part that is not transparent.
    struct Prepared {
        uint64_t source = 0;
        SDL_Rect src{};
        PixelBounds visible; // within src
        std::vector<uint32_t> pixels;
        uint64_t lastUsed = 0;
        ConstPixels View() const {
            return {pixels.data(), visible.width * 4, visible.width, visible.height};
        }
    };
    static constexpr size_t kPreparedBudgetBytes = size_t{8} << 20;
    const Prepared* Prepare(const Texture& texture, const SDL_Rect& src);
    void CopyMade(const BakedCache::Made& made, const SDL_Rect& dst, uint8_t alpha);

    // The turned picture drawn from a source region last frame, to tell one that stands
    // still (made once, then copied) from one that moves (blended straight in).
    struct LastTurn {
        BakedCache::Key key;
        uint64_t frame = 0;
    };
    std::map<std::array<int64_t, 5>, LastTurn> lastTurns_;

    SDL_Renderer* renderer_;
    SDL_Surface* target_ = nullptr;
    ScaledCache scaled_;
    BakedCache baked_;
    std::vector<Prepared> prepared_;
    size_t preparedBytes_ = 0;
    Prepared flat_; // a flat colour: one row, read as every row
    uint64_t frame_ = 1;
    RowWorkers workers_;
};

} // namespace gild
