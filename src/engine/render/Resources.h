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
// picture on an output that shows it at 1x keeps only its half-size copy.
//
// Each scene has a list of the pictures it draws (its manifest): the shipped one
// (content/scene_pictures.json, read with `LoadManifest`), to which every picture the
// scene's nodes ask for while it is up is added. When a scene is asked for,
// `PrepareScene` queues its pictures for the decoding workers; right before it is built,
// `WaitForScene` waits (the main thread decodes nothing) until they are ready, so
// building it only makes textures. The pictures held are budgeted: when a scene switch
// leaves more than `budgetBytes()` held, pictures nothing else holds any more (no live
// node, no persistent one) are let go, least recently asked for first; a later
// LoadSprite decodes them again.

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

    /// Queues the pictures at `paths` (as LoadSprite names them) for the workers, ahead
    /// of what is queued already when `first`.
    void Preload(const std::vector<std::string>& paths, bool first = false);
    PictureDecoder& decoder() { return decoder_; }

    // --- what each scene draws -------------------------------------------------------
    using Manifest = std::map<std::string, std::set<std::string>>; ///< scene -> pictures
    /// Reads a manifest file ({"scene": ["ui/coin", ...], ...}) and adds it to what is
    /// known. A missing file is no error; a broken one logs one line and adds nothing.
    void LoadManifest(const std::filesystem::path& file);
    /// Writes what is known (the file read, and what every scene asked for this run).
    bool SaveManifest(const std::filesystem::path& file) const;
    const Manifest& manifest() const { return manifest_; }
    /// Pictures LoadSprite had to decode itself, on the calling thread (none was decoded
    /// ahead): what a scene's manifest missed.
    size_t decodedOnCaller() const { return decodedOnCaller_; }
    /// Queues the scene's pictures that are not held for the workers, ahead of others.
    void PrepareScene(const std::string& scene);
    /// Queues what PrepareScene would and waits until the workers have decoded it; from
    /// then on, pictures asked for are recorded as the scene's.
    void WaitForScene(const std::string& scene);

    /// Bytes of pictures held (their textures, and CPU copies where those are separate).
    size_t heldBytes() const { return heldBytes_; }
    /// The one budget of every picture cache together: the pictures held plus what the
    /// renderer's own caches hold (pre-scaled, tinted, turned copies; at most 40 MiB of
    /// it). Trim lets pictures go while the two together exceed it.
    static constexpr size_t kDefaultBudgetBytes = size_t{72} << 20;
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
    Manifest manifest_;
    std::string scene_; // the scene being built or shown: whose pictures are recorded
    size_t decodedOnCaller_ = 0;
    PictureDecoder decoder_;
    std::set<std::string> reportedMissing_;
    SpriteRef missing_;
    SpriteRef white_;
};

} // namespace gild
