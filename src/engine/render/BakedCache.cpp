/*
 * Hands out textures holding ready-made pictures, trying the cheapest way first: an exact match,
 * then an idle texture of the same source refilled in place, then a new texture once MakeRoom has
 * found the bytes. An entry whose `lastUsed` equals `frame_` has been handed out this frame and is
 * neither refilled nor evicted. EndFrame must therefore run after the frame's drawing, as it lifts
 * that protection.
 */
#include "engine/render/BakedCache.h"

#include <algorithm>

namespace gild {
namespace {

// EndFrame sweeps only every 30th frame, so an entry goes 121 to 150 frames after its last use.
constexpr uint64_t kKeepFrames = 120;

// Room to grow: a breathing picture changes size by a few pixels from frame to frame.
int Rounded(int v) {
    // Rounds up to a multiple of 32: 32 stays 32, 33 becomes 64.
    return (v + 31) / 32 * 32;
}

} // namespace

BakedCache::Entry* BakedCache::Remake(Entry& e, const Key& key, int w, int h, const Fill& fill) {
    void* pixels = nullptr;
    int pitch = 0;
    const SDL_Rect area{0, 0, w, h};
    // Locked pixels are write-only and may not hold the old picture, so `fill` must write the
    // whole area. The entry's fields change only after the lock succeeds.
    if (SDL_LockTexture(e.texture->sdl(), &area, &pixels, &pitch) != 0) {
        return nullptr;
    }
    fill(static_cast<uint32_t*>(pixels), pitch);
    SDL_UnlockTexture(e.texture->sdl());
    e.key = key;
    e.width = w;
    e.height = h;
    e.lastUsed = frame_;
    return &e;
}

// Entries of this frame stay because callers hold raw pointers to their textures; when nothing
// else is left to evict, the request fails.
bool BakedCache::MakeRoom(size_t bytes) {
    while (bytes_ + bytes > kBudgetBytes) {
        // The least recently used entry not drawn this frame goes first.
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->lastUsed != frame_ &&
                (oldest == entries_.end() || it->lastUsed < oldest->lastUsed)) {
                oldest = it;
            }
        }
        if (oldest == entries_.end()) {
            return false;
        }
        bytes_ -= oldest->Bytes();
        entries_.erase(oldest);
    }
    return true;
}

BakedCache::Made BakedCache::Get(const Key& key, int w, int h, bool opaque, const Fill& fill) {
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096) {
        return {};
    }
    for (Entry& e : entries_) {
        if (e.key == key && e.width == w && e.height == h && e.opaque == opaque) {
            e.lastUsed = frame_;
            return {e.texture.get(), {0, 0, w, h}};
        }
    }
    // The same picture drawn differently last frame: remade in its place.
    for (Entry& e : entries_) {
        // The upper limit keeps a small picture from occupying a large texture: for w = 100,
        // Rounded gives 128, so widths from 128 to 256 are accepted.
        if (e.key.source == key.source && e.opaque == opaque && e.lastUsed != frame_ &&
            e.capacityW >= w && e.capacityH >= h && e.capacityW <= Rounded(w) * 2 &&
            e.capacityH <= Rounded(h) * 2) {
            if (Remake(e, key, w, h, fill)) {
                return {e.texture.get(), {0, 0, w, h}};
            }
            return {};
        }
    }
    Entry e;
    e.capacityW = Rounded(w);
    e.capacityH = Rounded(h);
    e.opaque = opaque;
    if (!MakeRoom(e.Bytes())) {
        return {};
    }
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
                          SDL_TEXTUREACCESS_STREAMING, e.capacityW, e.capacityH);
    if (!t) {
        return {};
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    e.texture = std::make_unique<Texture>(t, e.capacityW, e.capacityH);
    e.texture->opaque = opaque;
    Entry* made = Remake(e, key, w, h, fill);
    if (!made) {
        return {};
    }
    // Counted only once the picture is made, so the failure returns above leave the total
    // unchanged.
    bytes_ += e.Bytes();
    // Growing the vector moves the entries but not the heap-allocated textures, so pointers handed
    // out earlier stay valid.
    entries_.push_back(std::move(e));
    return {entries_.back().texture.get(), {0, 0, w, h}};
}

void BakedCache::EndFrame() {
    ++frame_;
    if (frame_ % 30 != 0) {
        return;
    }
    std::erase_if(entries_, [&](const Entry& e) {
        if (frame_ - e.lastUsed <= kKeepFrames) {
            return false;
        }
        bytes_ -= e.Bytes();
        return true;
    });
}

} // namespace gild
