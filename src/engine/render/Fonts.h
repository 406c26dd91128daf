#pragma once
// FontCache: the game's fonts at every size in use, and the textures of text runs.
//
// Text is measured at its logical size and drawn from textures rendered at the output
// scale, so it stays crisp in a large window. A run's texture is white and tinted when
// drawn; it is kept while it is used and dropped after some seconds of disuse, so text
// that does not change makes no new texture per frame.

#include "engine/render/Sprite.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace gild {

class Renderer;

enum class FontFace { Sans, SansBold, Serif, SerifBold, Mono };

/// The font file of a face (DejaVu, from the Debian font package).
const char* FontFile(FontFace face);

class FontCache {
public:
    explicit FontCache(Renderer& renderer);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    /// The font at a pixel size (clamped to 4..512); nullptr when the file is missing
    /// (logged once).
    TTF_Font* Get(FontFace face, int pixelSize);
    /// Width of a line of text at a logical size, in logical pixels.
    float Measure(FontFace face, float size, std::string_view text);
    /// Line height at a logical size.
    float LineHeight(FontFace face, float size);
    /// The texture of a run drawn at `size` × the output scale; nullptr for empty text.
    std::shared_ptr<Texture> Run(FontFace face, float size, const std::string& text);

    /// Called once per frame: forgets runs unused for a while.
    void EndFrame();
    /// Textures made since start (for checking that still text makes none).
    uint64_t texturesMade() const { return texturesMade_; }
    size_t runsCached() const { return runs_.size(); }

private:
    struct CachedRun {
        std::shared_ptr<Texture> texture;
        uint64_t lastUsed = 0;
    };
    using RunKey = std::tuple<int, int, std::string>;

    Renderer& renderer_;
    std::map<std::pair<int, int>, TTF_Font*> fonts_;
    std::map<RunKey, CachedRun> runs_;
    std::map<int, bool> reported_;
    uint64_t frame_ = 0;
    uint64_t texturesMade_ = 0;
};

} // namespace gild
