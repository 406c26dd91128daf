#pragma once
// ScaledCache: for the software renderer, pictures pre-scaled to the size they are drawn
// at. Stretching with linear filtering on the CPU costs far more than a plain copy, and most
// UI is drawn at the same size frame after frame; so a picture drawn at the same size two
// frames running is scaled once into a texture of that size and copied 1:1 after that.
// Entries unused for a couple of seconds are dropped, and no more than `kBudgetBytes` are
// held (past that, pictures are stretched while drawn). Each entry keeps its pixels on the
// CPU as well, so it can be tinted (see SoftwareBlitter).

#include "engine/render/Sprite.h"

#include <SDL.h>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <tuple>

namespace gild {

class ScaledCache {
public:
    static constexpr size_t kBudgetBytes = size_t{12} << 20;

    explicit ScaledCache(SDL_Renderer* renderer) : renderer_(renderer) {}

    /// A texture holding `src` of `texture` scaled to w x h, or nullptr when it is not
    /// (yet) worth caching or the texture has no pixels kept.
    Texture* Scaled(const Texture& texture, const SDL_Rect& src, int w, int h);
    /// A texture holding the 9-slice picture composed at w x h (borders in texels of the
    /// source and in output pixels).
    Texture* Sliced(const Texture& texture, const SDL_Rect& src,
                    const std::array<int, 4>& srcBorders, int w, int h,
                    const std::array<int, 4>& dstBorders);

    /// Called once per frame.
    void EndFrame();
    size_t size() const { return entries_.size(); }
    size_t bytes() const { return bytes_; }

private:
    using Key = std::tuple<uint64_t, int, int, int, int, int, int, std::array<int, 8>>;
    struct Entry {
        std::unique_ptr<Texture> texture; // null while only a candidate
        uint64_t lastUsed = 0;
        uint64_t firstSeen = 0;
        size_t bytes = 0;
    };
    Texture* Lookup(const Key& key, const std::function<SDL_Surface*()>& make);

    SDL_Renderer* renderer_;
    std::map<Key, Entry> entries_;
    uint64_t frame_ = 0;
    size_t bytes_ = 0;
};

} // namespace gild
