/*
 * Turns picture paths, emoji and raw pixels into sprites with textures for the running renderer,
 * and keeps the loaded ones in one map. A load looks in that map, then asks the decoder for a
 * finished picture, then decodes on the calling thread, and falls back to a checkered placeholder.
 * Loads are recorded per scene, so PrepareScene can start decoding early the next time and
 * WaitForScene can block until it is done. Holding a sprite or finding it again stamps it from a
 * shared counter, and Trim drops the longest unasked first.
 */
#include "engine/render/Resources.h"

#include "engine/GameData.h"
#include "engine/Log.h"
#include "engine/render/PixelOps.h"
#include "engine/render/Renderer.h"
#include "engine/render/RowWorkers.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace gild {
namespace {

constexpr const char* kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
constexpr int kEmojiPixelSize = 109; // the bitmap strike of the colour emoji font

Resources& Current() {
    Renderer* r = Renderer::Current();
    if (!r) {
        Log::Error("pictures were asked for with no renderer running");
        // The helper returns a reference, so there is no null to hand back; callers can use the
        // result unchecked.
        std::abort();
    }
    return r->resources();
}

// The texture of one decoded copy, blended unless opaque, with what the software
// renderer needs to know of its pixels.
std::shared_ptr<Texture> MakeTexture(Renderer& renderer, const PictureCopy& copy) {
    std::shared_ptr<Texture> t =
        Texture::FromArgb(renderer.sdl(), copy.pixels, renderer.software());
    if (!t) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(t->sdl(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t->sdl(), SDL_ScaleModeLinear);
    t->opaque = copy.opaque;
    if (renderer.software()) {
        t->uniformColor = copy.uniformColor;
    }
    return t;
}

// Picture decoders: half the cores this process may use, two to four.
int DecodeWorkers() {
    // For example 2 cores give 1, raised to 2; 6 cores give 3; 16 cores give 8, cut to 4.
    return std::clamp(UsableCores() / 2, 2, 4);
}

} // namespace

// The decoder may hold what a scene needs ahead of its build: as much as the pictures held.
Resources::Resources(Renderer& renderer)
    : renderer_(renderer), decoder_(DecodeWorkers(), kDefaultBudgetBytes) {}

Resources::~Resources() = default;

SpriteRef Resources::LoadSprite(const std::string& path) {
    return Current().Load(path);
}

// Looks at the disk, not at the held sprites, and needs no renderer. With the error code overload
// a file system error reads as "not there" instead of throwing.
bool Resources::Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(GameData::Asset(path + ".png"), ec);
}

SpriteRef Resources::Emoji(const std::string& utf8, float logicalSize) {
    return Current().EmojiSprite(utf8, logicalSize);
}

// Built on first use and kept outside the map of held pictures, so its bytes are not counted and
// Trim does not drop it. The placeholder of Missing is kept the same way.
SpriteRef Resources::White() {
    Resources& r = Current();
    if (!r.white_) {
        r.white_ = r.MakeWhite();
    }
    return r.white_;
}

SpriteRef Resources::Missing() {
    Resources& r = Current();
    if (!r.missing_) {
        r.missing_ = r.MakeMissing();
    }
    return r.missing_;
}

// The surface stays the caller's to free: the texture is made from a converted copy. The sprite is
// not held here; a caller that wants it cached calls Hold. A surface 128 pixels wide at 2 pixels
// per logical pixel gives a sprite 64 wide.
SpriteRef Resources::FromSurface(const std::string& name, SDL_Surface* surface,
                                 float pixelsPerLogical) {
    if (!surface || !renderer_.sdl()) {
        return nullptr;
    }
    DecodedPicture picture;
    picture.width = surface->w;
    picture.height = surface->h;
    picture.full = PictureCopy(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!picture.full.pixels) {
        Log::Error("cannot make a texture for {}: {}", name, SDL_GetError());
        return nullptr;
    }
    auto texture = MakeTexture(renderer_, picture.full);
    if (!texture) {
        Log::Error("cannot make a texture for {}: {}", name, SDL_GetError());
        return nullptr;
    }
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->texture = std::move(texture);
    s->srcW = surface->w;
    s->srcH = surface->h;
    s->size = {static_cast<float>(surface->w) / pixelsPerLogical,
               static_cast<float>(surface->h) / pixelsPerLogical};
    return s;
}

// The rows must be packed without gaps: the pitch is width * 4 bytes, so `argb` needs width *
// height values. They must stay valid until this returns, and freeing the surface leaves them
// alone.
SpriteRef Resources::FromPixels(const std::string& name, const uint32_t* argb, int width,
                                int height, float pixelsPerLogical) {
    // SDL only reads the pixels through the surface; FromSurface copies them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(argb), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Log::Error("cannot make a picture for {}: {}", name, SDL_GetError());
        return nullptr;
    }
    SpriteRef sprite = FromSurface(name, surface, pixelsPerLogical);
    SDL_FreeSurface(surface);
    return sprite;
}

PictureKeepRule Resources::KeepRule() const {
    PictureKeepRule rule;
    rule.outputScale = renderer_.scale();
    return rule;
}

// Paths already held are skipped. With `first`, the paths a, b, c are queued as c, b, a, so that a
// is decoded first.
void Resources::Preload(const std::vector<std::string>& paths, bool first) {
    const PictureKeepRule rule = KeepRule();
    // Queued ahead one by one: the last queued is decoded first, so go backwards.
    auto queue = [&](const std::string& path) {
        if (!sprites_.contains(path)) {
            decoder_.Queue(path, GameData::Asset(path + ".png"), rule, first);
        }
    };
    if (first) {
        std::for_each(paths.rbegin(), paths.rend(), queue);
    } else {
        std::for_each(paths.begin(), paths.end(), queue);
    }
}

void Resources::LoadManifest(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        // Having no list yet is not an error: scenes then load their pictures as they ask for
        // them.
        return;
    }
    try {
        const auto j = nlohmann::json::parse(in);
        if (!j.is_object()) {
            throw std::runtime_error("not an object of scenes");
        }
        // Read into a local list first, so a file that turns out bad halfway leaves the current
        // lists untouched.
        Manifest read;
        for (const auto& [scene, pictures] : j.items()) {
            if (!pictures.is_array()) {
                throw std::runtime_error("the pictures of '" + scene + "' are not a list");
            }
            for (const auto& p : pictures) {
                read[scene].insert(p.get<std::string>());
            }
        }
        for (auto& [scene, pictures] : read) {
            // Adds to what is already recorded for the scene instead of replacing it.
            manifest_[scene].merge(pictures);
        }
    } catch (const std::exception& e) {
        Log::Error("bad scene picture list {}: {}", file.string(), e.what());
    }
}

bool Resources::SaveManifest(const std::filesystem::path& file) const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const auto& [scene, pictures] : manifest_) {
        j[scene] = std::vector<std::string>(pictures.begin(), pictures.end());
    }
    std::ofstream out(file);
    out << j.dump(1) << "\n";
    // One check covers opening and writing: a stream that failed to open stays failed through the
    // output above.
    if (!out) {
        Log::Error("cannot write the scene picture list {}", file.string());
        return false;
    }
    return true;
}

// Leaves `scene_` alone: until WaitForScene runs, loads still count for the scene before.
void Resources::PrepareScene(const std::string& scene) {
    auto it = manifest_.find(scene);
    if (it == manifest_.end()) {
        return;
    }
    Preload(std::vector<std::string>(it->second.begin(), it->second.end()), true);
}

void Resources::WaitForScene(const std::string& scene) {
    // Set before the lookup, so a scene with no list yet gets its loads recorded and has one the
    // next time.
    scene_ = scene;
    auto it = manifest_.find(scene);
    if (it == manifest_.end()) {
        return;
    }
    std::vector<std::string> wanted;
    for (const std::string& path : it->second) {
        if (!sprites_.contains(path)) {
            wanted.push_back(path);
        }
    }
    // Asks again even after PrepareScene: that call skips pictures held at the time, and Trim may
    // have dropped some since.
    Preload(wanted, true);
    decoder_.WaitFor(wanted);
}

SpriteRef Resources::Load(const std::string& path) {
    if (!scene_.empty()) {
        // Recorded before the cache lookup, so a picture two scenes share is listed for both, even
        // when the second finds it already held.
        manifest_[scene_].insert(path);
    }
    if (auto it = sprites_.find(path); it != sprites_.end()) {
        it->second.lastAsked = ++asks_;
        return it->second.sprite;
    }
    const auto file = GameData::Asset(path + ".png");
    bool queued = false;
    bool decodedHere = false;
    auto picture = decoder_.Take(path, &queued, &decodedHere);
    // Decoded here only if it was not queued. No picture although it was queued counts as missing,
    // without a second try.
    if (!picture && !queued) {
        picture = DecodePicture(file, KeepRule());
        decodedHere = true;
    }
    if (decodedHere) {
        ++decodedOnCaller_;
    }
    if (!picture) {
        // insert() reports true just the first time, so each missing path is logged once however
        // often it is asked for.
        if (reportedMissing_.insert(path).second) {
            Log::Error("missing picture '{}' ({})", path, file.string());
        }
        return Missing();
    }
    // An error can come along with a usable picture: it is logged and the sprite is still made.
    if (!picture->error.empty()) {
        Log::Error("{}", picture->error);
    }
    SpriteRef sprite = FromDecoded(path, *picture);
    if (!sprite) {
        // The placeholder is not held under this path, so a later Load tries the picture again.
        return Missing();
    }
    Hold(path, sprite);
    return sprite;
}

// Either copy is enough. With both, the full one is the main texture and the half one goes beside
// it; if just the half one could be made, it becomes the main texture.
SpriteRef Resources::FromDecoded(const std::string& path, DecodedPicture& picture) {
    if (!renderer_.sdl()) {
        return nullptr;
    }
    std::shared_ptr<Texture> full =
        picture.full.pixels ? MakeTexture(renderer_, picture.full) : nullptr;
    std::shared_ptr<Texture> half =
        picture.half.pixels ? MakeTexture(renderer_, picture.half) : nullptr;
    if (!full && !half) {
        Log::Error("cannot make a texture for {}: {}", path, SDL_GetError());
        return nullptr;
    }
    auto s = std::make_shared<Sprite>();
    s->name = path;
    // Two pixels of the file to a logical pixel, whichever copy is kept.
    s->size = {static_cast<float>(picture.width) / 2.0f, static_cast<float>(picture.height) / 2.0f};
    if (full) {
        s->texture = full;
        s->halfTexture = half;
    } else {
        s->texture = half;
    }
    // Taken from the texture in use, so these can be smaller than the file's size, while `size`
    // above stays the same.
    s->srcW = s->texture->width();
    s->srcH = s->texture->height();
    if (picture.slice) {
        s->borderLeft = (*picture.slice)[0];
        s->borderTop = (*picture.slice)[1];
        s->borderRight = (*picture.slice)[2];
        s->borderBottom = (*picture.slice)[3];
    }
    if (picture.pivot && s->size.x > 0 && s->size.y > 0) {
        // Given in logical pixels from the top-left, y down; kept as fractions, y up.
        s->pivot = {(*picture.pivot)[0] / s->size.x, 1.0f - (*picture.pivot)[1] / s->size.y};
    }
    return s;
}

// The key must not be held yet, since the bytes are added without taking off those of an old
// entry. Both callers get here after a failed lookup.
void Resources::Hold(const std::string& key, SpriteRef sprite) {
    Held held;
    held.bytes =
        sprite->texture->Bytes() + (sprite->halfTexture ? sprite->halfTexture->Bytes() : 0);
    held.lastAsked = ++asks_;
    held.sprite = std::move(sprite);
    heldBytes_ += held.bytes;
    sprites_[key] = std::move(held);
}

// Drops unused pictures only, so the total can stay over the budget while the rest are in use.
void Resources::Trim() {
    // What the renderer's caches hold comes out of the same budget.
    const size_t drawCaches = renderer_.drawCacheBytes();
    // The sizes are unsigned: without the test, caches larger than the budget would wrap round to
    // a huge allowance. With 0, every unused picture goes.
    const size_t budget = budget_ > drawCaches ? budget_ - drawCaches : 0;
    if (heldBytes_ <= budget) {
        return;
    }
    // Unused: the cache holds the only reference to the sprite and to its textures (a
    // sized copy of an emoji shares the texture, not the sprite).
    std::vector<std::map<std::string, Held>::iterator> unused;
    for (auto it = sprites_.begin(); it != sprites_.end(); ++it) {
        // A reference, not a copied pointer: a copy would raise the use count tested below and
        // nothing would look unused.
        const Sprite& s = *it->second.sprite;
        if (it->second.sprite.use_count() == 1 && s.texture.use_count() == 1 &&
            (!s.halfTexture || s.halfTexture.use_count() == 1)) {
            unused.push_back(it);
        }
    }
    std::sort(unused.begin(), unused.end(), [](const auto& a, const auto& b) {
        return a->second.lastAsked < b->second.lastAsked;
    });
    size_t freed = 0;
    size_t count = 0;
    for (auto it : unused) {
        // With 60 MiB held, a budget of 50 and unused pictures of 8, 5 and 3, oldest first, the
        // total falls to 52, then 47, and the third stays.
        if (heldBytes_ <= budget) {
            break;
        }
        heldBytes_ -= it->second.bytes;
        freed += it->second.bytes;
        ++count;
        // Erasing from a std::map invalidates just the erased iterator, so the others collected in
        // `unused` stay good.
        sprites_.erase(it);
    }
    if (count > 0) {
        Log::Info("pictures: let go of {} unused ({:.1f} MiB); {:.1f} MiB held", count,
                  static_cast<double>(freed) / (1 << 20),
                  static_cast<double>(heldBytes_) / (1 << 20));
    }
}

SpriteRef Resources::EmojiSprite(const std::string& utf8, float logicalSize) {
    // The prefix keeps emoji apart from file paths, in the held map and in the set of reported
    // names.
    const std::string key = "emoji:" + utf8;
    SpriteRef base;
    if (auto it = sprites_.find(key); it != sprites_.end()) {
        it->second.lastAsked = ++asks_;
        base = it->second.sprite;
    } else {
        TTF_Font* font = TTF_OpenFont(kEmojiFont, kEmojiPixelSize);
        SDL_Surface* surface = nullptr;
        if (font) {
            surface = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
            TTF_CloseFont(font);
        }
        if (!surface) {
            if (reportedMissing_.insert(key).second) {
                Log::Error("cannot draw emoji '{}': {}", utf8, TTF_GetError());
            }
            return Missing();
        }
        base = FromSurface(key, surface, 1.0f);
        SDL_FreeSurface(surface);
        if (!base) {
            return Missing();
        }
        Hold(key, base);
    }
    // Same texture, sized to the asked height.
    auto sized = std::make_shared<Sprite>(*base);
    const float k = logicalSize / base->size.y;
    sized->size = {base->size.x * k, logicalSize};
    return sized;
}

SpriteRef Resources::MakeWhite() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xffffffff);
    // 4 pixels at 4 per logical pixel make a sprite of 1x1 logical pixel.
    auto sprite = FromSurface("white", s, 4.0f);
    SDL_FreeSurface(s);
    return sprite;
}

SpriteRef Resources::MakeMissing() {
    // Magenta and black checks: impossible to mistake for real art.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 64; y += 16) {
        for (int x = 0; x < 64; x += 16) {
            SDL_Rect r{x, y, 16, 16};
            // The square at (0, 0) gives 0, magenta; (16, 0) gives 1, black; (16, 16) gives 2,
            // magenta again.
            SDL_FillRect(s, &r, ((x + y) / 16) % 2 ? 0xff000000 : 0xffff00ff);
        }
    }
    auto made = FromSurface("missing", s, 1.0f);
    SDL_FreeSurface(s);
    if (made) {
        // The flag is set before the sprite is handed out, so callers see it already marked.
        auto sprite = std::const_pointer_cast<Sprite>(made);
        sprite->missing = true;
    }
    return made;
}

} // namespace gild
