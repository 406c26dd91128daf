#pragma once
// Sprite: a picture to draw — a region of a texture, its size in logical pixels, and how
// it stretches (9-slice borders) and where its pivot is.

#include "engine/Math.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct SDL_Texture;
struct SDL_Renderer;
struct SDL_Surface;

namespace gild {

/// A GPU (or software) texture, freed with the last sprite that uses it.
class Texture {
public:
    Texture(SDL_Texture* texture, int width, int height);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// A texture holding a copy of `argb` (an ARGB8888 surface, not kept). With `cpuView`
    /// (the software renderer) pixels() reads the texture's own memory, so the picture is
    /// held once. Null when SDL cannot make it.
    static std::unique_ptr<Texture> FromArgb(SDL_Renderer* renderer, const SDL_Surface* argb,
                                             bool cpuView);

    SDL_Texture* sdl() const { return texture_; }
    /// Unique for the life of the program (addresses are reused, ids are not).
    uint64_t id() const { return id_; }
    /// Every pixel fully opaque: drawn without blending when not faded (much cheaper).
    bool opaque = false;
    /// The pixels on the CPU (ARGB8888), kept for the software renderer so it can pre-scale
    /// and bake pictures; null otherwise. Read only. The texture owns it.
    SDL_Surface* pixels() const { return pixels_; }
    void KeepPixels(SDL_Surface* argbCopy);
    /// Set when every kept pixel has this one colour (0xAARRGGBB): drawn as a fill.
    std::optional<uint32_t> uniformColor;
    int width() const { return width_; }
    int height() const { return height_; }
    /// Bytes the picture takes: the texture, and its CPU pixels when they are a copy.
    size_t Bytes() const;

private:
    SDL_Texture* texture_;
    SDL_Surface* pixels_ = nullptr;
    bool pixelsShared_ = false; // pixels_ views the texture's own memory
    int width_;
    int height_;
    uint64_t generation_;
    uint64_t id_;
};

struct Sprite {
    std::string name;                 // the resource path it was loaded from
    std::shared_ptr<Texture> texture; // never null for a loaded sprite
    /// The same picture at half the resolution (2x art drawn at 1x), used when the sprite
    /// is drawn at half its texture size or smaller: sharper and much cheaper to draw.
    std::shared_ptr<Texture> halfTexture;
    int srcX = 0, srcY = 0, srcW = 0, srcH = 0; // region in texture pixels
    Vec2 size; // logical pixels (texture pixels / pixelsPerUnit scale)
    float borderLeft = 0, borderTop = 0, borderRight = 0, borderBottom = 0; // 9-slice, logical px
    Vec2 pivot{0.5f, 0.5f}; // 0..1 from the bottom-left
    bool missing = false;   // the magenta stand-in for a resource that was not found

    bool sliced() const {
        return borderLeft > 0 || borderTop > 0 || borderRight > 0 || borderBottom > 0;
    }
};

using SpriteRef = std::shared_ptr<const Sprite>;

} // namespace gild
