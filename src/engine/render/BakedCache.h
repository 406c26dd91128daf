#pragma once
// BakedCache: pictures the software renderer makes for itself so that SDL only has to
// copy or blend them 1:1 — a copy with its tint baked in, a turned (rotated) copy, an
// opaque picture without its alpha channel (which SDL fades fast).
//
// A picture drawn the same way frame after frame is made once. One that changes every
// frame (fading, turning, breathing) is remade in place, in the memory of its previous
// frame's copy. Entries unused for two seconds are dropped, and the cache never holds more
// than `kBudgetBytes`; when it is full, the caller draws the slow way instead.

#include "engine/render/Sprite.h"

#include <SDL.h>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace gild {

class BakedCache {
public:
    static constexpr size_t kBudgetBytes = size_t{20} << 20;

    /// What a made picture is made from and how; equal keys give equal pixels.
    struct Key {
        uint64_t source = 0;           // Texture::id() of the picture it is made from
        std::array<int64_t, 16> how{}; // everything else that decides the pixels
        bool operator==(const Key&) const = default;
    };
    /// A made picture: the part `region` (at the top-left) of `texture` holds it.
    struct Made {
        Texture* texture = nullptr;
        SDL_Rect region{};
    };
    /// Writes the pixels (ARGB8888, or RGB888 for an opaque entry) of a w x h picture.
    using Fill = std::function<void(uint32_t* pixels, int pitch)>;

    explicit BakedCache(SDL_Renderer* renderer) : renderer_(renderer) {}

    /// The picture for `key`, `w` x `h` pixels, with `fill` run when it has to be made.
    /// `opaque` entries have no alpha channel. Null texture when over budget.
    Made Get(const Key& key, int w, int h, bool opaque, const Fill& fill);

    /// Called once per frame.
    void EndFrame();
    size_t bytes() const { return bytes_; }
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        Key key;
        std::unique_ptr<Texture> texture;
        int width = 0, height = 0;        // the picture held
        int capacityW = 0, capacityH = 0; // the texture's size
        bool opaque = false;
        uint64_t lastUsed = 0;
        size_t Bytes() const { return static_cast<size_t>(capacityW) * capacityH * 4; }
    };
    Entry* Remake(Entry& e, const Key& key, int w, int h, const Fill& fill);
    bool MakeRoom(size_t bytes);

    SDL_Renderer* renderer_;
    std::vector<Entry> entries_;
    size_t bytes_ = 0;
    uint64_t frame_ = 1;
};

} // namespace gild
