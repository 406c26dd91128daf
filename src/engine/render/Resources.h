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
//
// Pictures are held once, at the size they are drawn (see PictureDecoder): a big 2x
// picture on an output that shows it at 1x keeps only its half-size copy. `PreloadAll`
// queues every picture for the decoding workers, so a scene's pictures are decoded before
// it is built. The pictures held are budgeted: when a scene switch leaves more than
// `budgetBytes()` held, pictures nothing else holds any more (no live node, no persistent
// one) are let go, least recently asked for first; a later LoadSprite decodes them again.

#include "engine/render/PictureDecoder.h"
#include "engine/render/Sprite.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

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

    /// Queues every picture under the assets directory for the decoding workers (once).
    static void PreloadAll();
    /// Queues the pictures at `paths` (as LoadSprite names them) for the workers.
    void Preload(const std::vector<std::string>& paths);
    PictureDecoder& decoder() { return decoder_; }

    /// Bytes of pictures held (their textures, and CPU copies where those are separate).
    size_t heldBytes() const { return heldBytes_; }
    static constexpr size_t kDefaultBudgetBytes = size_t{64} << 20;
    size_t budgetBytes() const { return budget_; }
    void SetBudgetBytes(size_t bytes) { budget_ = bytes; }
    /// Lets go of unused pictures while more than the budget is held (see above). The
    /// renderer calls it after every scene switch.
    void Trim();

private:
    struct Held {
        SpriteRef sprite;
        size_t bytes = 0;
        uint64_t lastAsked = 0;
    };
    SpriteRef MakeMissing();
    SpriteRef MakeWhite();
    SpriteRef FromDecoded(const std::string& path, DecodedPicture& picture);
    void Hold(const std::string& key, SpriteRef sprite);
    PictureKeepRule KeepRule() const;

    Renderer& renderer_;
    std::map<std::string, Held> sprites_;
    size_t heldBytes_ = 0;
    size_t budget_ = kDefaultBudgetBytes;
    uint64_t asks_ = 0;
    bool preloaded_ = false;
    PictureDecoder decoder_;
    std::set<std::string> reportedMissing_;
    SpriteRef missing_;
    SpriteRef white_;
};

} // namespace gild
