/*
 * Opens fonts on demand and turns strings into cached textures. Measuring and drawing both go
 * through Get, but with different pixel sizes: Measure and LineHeight use the rounded logical
 * size, Run the size times the output scale. Run stamps each cached texture with the current frame
 * number, and EndFrame advances that number and drops stale entries, so it has to be called every
 * frame for the ageing to work.
 */
#include "engine/render/Fonts.h"

#include "engine/Log.h"
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>

namespace gild {

const char* FontFile(FontFace face) {
    switch (face) {
    case FontFace::Sans:
        return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    case FontFace::SansBold:
        return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    case FontFace::Serif:
        return "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
    case FontFace::SerifBold:
        return "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf";
    case FontFace::Mono:
        return "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
    }
    return "";
}

FontCache::FontCache(Renderer& renderer) : renderer_(renderer) {}

FontCache::~FontCache() {
    // Fonts are closed here, so SDL_ttf must still be initialised when the cache is destroyed.
    runs_.clear();
    for (auto& [key, font] : fonts_) {
        if (font) {
            TTF_CloseFont(font);
        }
    }
}

TTF_Font* FontCache::Get(FontFace face, int pixelSize) {
    // Clamped before the key is built, so sizes 2 and 4 share one entry.
    pixelSize = std::clamp(pixelSize, 4, 512);
    const auto key = std::make_pair(static_cast<int>(face), pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        return it->second;
    }
    TTF_Font* font = TTF_OpenFont(FontFile(face), pixelSize);
    // Reported per face, not per size, so a missing file asked for at ten sizes logs one error.
    if (!font && !reported_[static_cast<int>(face)]) {
        reported_[static_cast<int>(face)] = true;
        Log::Error("cannot open font {}: {}", FontFile(face), TTF_GetError());
    }
    if (font) {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    }
    // A failed open is stored as null too, which stops later calls from trying the file again.
    fonts_[key] = font;
    return font;
}

float FontCache::Measure(FontFace face, float size, std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    TTF_Font* font = Get(face, static_cast<int>(std::lround(size)));
    if (!font) {
        // Without a font, each byte counts as half the size: 10 bytes at size 20 measure 100.
        return static_cast<float>(text.size()) * size * 0.5f;
    }
    const std::string s(text);
    int w = 0, h = 0;
    TTF_SizeUTF8(font, s.c_str(), &w, &h);
    // Undoes the rounding of the font size: at 12.4 the font is opened at 12, and a width of 60
    // becomes 62.
    return static_cast<float>(w) * size / std::round(size);
}

float FontCache::LineHeight(FontFace face, float size) {
    TTF_Font* font = Get(face, static_cast<int>(std::lround(size)));
    return font ? static_cast<float>(TTF_FontLineSkip(font)) * size / std::round(size)
                : size * 1.2f;
}

std::shared_ptr<Texture> FontCache::Run(FontFace face, float size, const std::string& text) {
    if (text.empty() || !renderer_.sdl()) {
        return nullptr;
    }
    const int px = std::max(4, static_cast<int>(std::lround(size * renderer_.scale())));
    // The key has no colour or logical size: size 12 at scale 1.5 and size 18 at scale 1 both give
    // 18 pixels and share a texture.
    RunKey key{static_cast<int>(face), px, text};
    if (auto it = runs_.find(key); it != runs_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    TTF_Font* font = Get(face, px);
    if (!font) {
        return nullptr;
    }
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) {
        return nullptr;
    }
    SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    // The software renderer reads the pixels back to bake colours and fades into copies.
    std::shared_ptr<Texture> texture =
        Texture::FromArgb(renderer_.sdl(), argb, renderer_.software());
    if (texture) {
        SDL_SetTextureBlendMode(texture->sdl(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture->sdl(), SDL_ScaleModeLinear);
        ++texturesMade_;
        // Stored only on success, so a run that failed is tried again at the next call.
        runs_[key] = {texture, frame_};
    }
    // `argb` may be the same surface as `surface`; the test prevents a double free.
    if (argb && argb != surface) {
        SDL_FreeSurface(argb);
    }
    SDL_FreeSurface(surface);
    return texture;
}

void FontCache::EndFrame() {
    ++frame_;
    // The sweep runs every 60th frame, so an unused run goes 601 to 660 frames after its last use.
    // Callers still holding the shared pointer keep the texture alive.
    if (frame_ % 60 != 0) {
        return;
    }
    // Runs unused for ten seconds at 60 frames a second are let go.
    const uint64_t keepFrames = 600;
    std::erase_if(runs_, [&](const auto& kv) { return frame_ - kv.second.lastUsed > keepFrames; });
}

} // namespace gild
