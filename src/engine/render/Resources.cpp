#include "engine/render/Resources.h"

#include "engine/GameData.h"
#include "engine/Log.h"
#include "engine/render/PixelOps.h"
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

namespace gild {
namespace {

constexpr const char* kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
constexpr int kEmojiPixelSize = 109; // the bitmap strike of the colour emoji font

Resources& Current() {
    Renderer* r = Renderer::Current();
    if (!r) {
        Log::Error("pictures were asked for with no renderer running");
        std::abort();
    }
    return r->resources();
}

void ReadSidecar(const std::filesystem::path& json, Sprite& s) {
    std::ifstream in(json);
    if (!in) {
        return;
    }
    try {
        const auto j = nlohmann::json::parse(in);
        if (j.contains("slice")) {
            const auto& v = j.at("slice");
            s.borderLeft = v.at(0).get<float>();
            s.borderTop = v.at(1).get<float>();
            s.borderRight = v.at(2).get<float>();
            s.borderBottom = v.at(3).get<float>();
        }
        if (j.contains("pivot") && s.size.x > 0 && s.size.y > 0) {
            // Given in logical pixels from the top-left, y down; kept as fractions, y up.
            s.pivot = {j.at("pivot").at(0).get<float>() / s.size.x,
                       1.0f - j.at("pivot").at(1).get<float>() / s.size.y};
        }
    } catch (const std::exception& e) {
        Log::Error("bad picture settings {}: {}", json.string(), e.what());
    }
}

// True when the surface has no pixel that lets anything behind it show.
bool IsOpaque(SDL_Surface* surface) {
    if (!SDL_ISPIXELFORMAT_ALPHA(surface->format->format)) {
        return true;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) {
        return false;
    }
    bool opaque = true;
    for (int y = 0; y < argb->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            if ((row[x] >> 24) != 0xff) {
                opaque = false;
                break;
            }
        }
    }
    SDL_FreeSurface(argb);
    return opaque;
}

} // namespace

Resources::Resources(Renderer& renderer) : renderer_(renderer) {}
Resources::~Resources() = default;

SpriteRef Resources::LoadSprite(const std::string& path) {
    return Current().Load(path);
}

bool Resources::Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(GameData::Asset(path + ".png"), ec);
}

SpriteRef Resources::Emoji(const std::string& utf8, float logicalSize) {
    return Current().EmojiSprite(utf8, logicalSize);
}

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

SpriteRef Resources::FromSurface(const std::string& name, SDL_Surface* surface,
                                 float pixelsPerLogical) {
    if (!surface || !renderer_.sdl()) {
        return nullptr;
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_.sdl(), surface);
    if (!tex) {
        Log::Error("cannot make a texture for {}: {}", name, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->texture = std::make_shared<Texture>(tex, surface->w, surface->h);
    s->texture->opaque = IsOpaque(surface);
    if (renderer_.software()) {
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        if (argb) {
            s->texture->uniformColor = UniformColor(
                {static_cast<const uint32_t*>(argb->pixels), argb->pitch, argb->w, argb->h});
        }
        s->texture->KeepPixels(argb);
    }
    s->srcW = surface->w;
    s->srcH = surface->h;
    s->size = {static_cast<float>(surface->w) / pixelsPerLogical,
               static_cast<float>(surface->h) / pixelsPerLogical};
    return s;
}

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

SpriteRef Resources::Load(const std::string& path) {
    if (auto it = sprites_.find(path); it != sprites_.end()) {
        return it->second;
    }
    const auto file = GameData::Asset(path + ".png");
    SDL_Surface* surface = IMG_Load(file.string().c_str());
    if (!surface) {
        if (reportedMissing_.insert(path).second) {
            Log::Error("missing picture '{}' ({})", path, file.string());
        }
        return Missing();
    }
    auto made = FromSurface(path, surface, 2.0f);
    if (made && surface->w >= 2 && surface->h >= 2) {
        // Exactly half in each direction: the linear stretch averages 2x2 texels.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_Surface* half = argb ? SDL_CreateRGBSurfaceWithFormat(0, surface->w / 2, surface->h / 2,
                                                                  32, SDL_PIXELFORMAT_ARGB8888)
                                 : nullptr;
        if (half && SDL_SoftStretchLinear(argb, nullptr, half, nullptr) == 0) {
            if (auto h = FromSurface(path + "@half", half, 1.0f)) {
                std::const_pointer_cast<Sprite>(made)->halfTexture = h->texture;
            }
        }
        if (half) {
            SDL_FreeSurface(half);
        }
        if (argb) {
            SDL_FreeSurface(argb);
        }
    }
    SDL_FreeSurface(surface);
    if (!made) {
        return Missing();
    }
    auto sprite = std::const_pointer_cast<Sprite>(made);
    ReadSidecar(GameData::Asset(path + ".json"), *sprite);
    sprites_[path] = sprite;
    return sprite;
}

SpriteRef Resources::EmojiSprite(const std::string& utf8, float logicalSize) {
    const std::string key = "emoji:" + utf8;
    SpriteRef base;
    if (auto it = sprites_.find(key); it != sprites_.end()) {
        base = it->second;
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
        sprites_[key] = base;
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
            SDL_FillRect(s, &r, ((x + y) / 16) % 2 ? 0xff000000 : 0xffff00ff);
        }
    }
    auto made = FromSurface("missing", s, 1.0f);
    SDL_FreeSurface(s);
    if (made) {
        auto sprite = std::const_pointer_cast<Sprite>(made);
        sprite->missing = true;
    }
    return made;
}

} // namespace gild
