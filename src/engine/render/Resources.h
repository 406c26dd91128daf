#pragma once
// Resources: pictures by path, loaded once and shared.
//
//   SpriteRef seven = Resources::LoadSprite("slotkit/symbols/seven");
//
// A path names a PNG under the assets directory without its extension
// (<assets>/slotkit/symbols/seven.png), rasterised at twice its logical size by the build.
// A `<path>.json` beside it may give {"slice": [l, t, r, b]} (9-slice borders in logical
// pixels) and {"pivot": [x, y]}. A picture that cannot be found gives one log line and a
// magenta "missing" sprite, never a crash.
//
// The assets directory is the game data folder's assets/ (engine/GameData.h).

#include "engine/render/Sprite.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>

struct SDL_Surface;

namespace gild {

class Renderer;

class Resources {
public:
    explicit Resources(Renderer& renderer);
    ~Resources();

    /// The sprite at `path`, or the missing sprite (logged once per path).
    static SpriteRef LoadSprite(const std::string& path);
    /// True when a picture exists at `path` (no log line, nothing loaded).
    static bool Exists(const std::string& path);
    /// A colour emoji ("🍒") as a sprite `logicalSize` pixels tall.
    static SpriteRef Emoji(const std::string& utf8, float logicalSize = 96);
    /// A plain white square, for flat-coloured images.
    static SpriteRef White();
    static SpriteRef Missing();

    /// A sprite made from a surface the caller built (the surface is not kept).
    SpriteRef FromSurface(const std::string& name, SDL_Surface* surface, float pixelsPerLogical);
    /// A sprite made from `width` × `height` pixels the caller painted (0xAARRGGBB, straight
    /// alpha, row by row from the top; not kept). Null when no texture can be made.
    SpriteRef FromPixels(const std::string& name, const uint32_t* argb, int width, int height,
                         float pixelsPerLogical);

    SpriteRef Load(const std::string& path);
    SpriteRef EmojiSprite(const std::string& utf8, float logicalSize);
    size_t cached() const { return sprites_.size(); }

private:
    SpriteRef MakeMissing();
    SpriteRef MakeWhite();

    Renderer& renderer_;
    std::map<std::string, SpriteRef> sprites_;
    std::set<std::string> reportedMissing_;
    SpriteRef missing_;
    SpriteRef white_;
};

} // namespace gild
