/*
 * Opens the game's window, or an offscreen surface when there is none, and draws each frame by
 * running the registered passes over a fixed-size canvas scaled to fit the output. Passes call the
 * draw methods, which map canvas positions to output pixels. With SDL's software renderer they
 * first offer the work to the blitter and its cache of scaled copies, and let SDL draw what those
 * decline. The mapping (`offset_`, `scale_`) and the clip stack are shared by the draw methods and
 * set up anew in `Render`. Textures carry the generation of the renderer that was current when
 * they were made, so one that outlives it is not freed twice.
 */
#include "engine/render/Renderer.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/render/Fonts.h"
#include "engine/render/Resources.h"
#include "engine/render/ScreenShake.h"
#include "engine/render/SoftwareBlitter.h"

#include <SDL.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace gild {
namespace {

// Set by the constructor and cleared by the destructor, unless a newer renderer has taken over in
// between. `~Texture` reads it to learn whether there is still an SDL renderer to free into.
Renderer* gCurrent = nullptr;
// Textures belong to the renderer that made them; this tells which one still lives.
uint64_t gGeneration = 0;
// Source of texture ids: the first is 1. Being atomic, it gives two textures made at the same
// moment on different threads different ids.
std::atomic<uint64_t> gTexturesMade{0};

SDL_FPoint ToPoint(Vec2 v) {
    return {v.x, v.y};
}

// The mods stay on the SDL texture after the draw, so each draw that goes through SDL has to set
// them again or it shows the tint of the previous one.
void SetTint(SDL_Texture* t, const Color& c) {
    SDL_SetTextureColorMod(t, c.R8(), c.G8(), c.B8());
    SDL_SetTextureAlphaMod(t, c.A8());
}

// An opaque texture at full alpha covers what is under it, so a plain copy gives the same result
// as blending for less work. One step of fade (alpha 254) already needs blending.
void SetTint(const Texture& t, const Color& c) {
    SetTint(t.sdl(), c);
    SDL_SetTextureBlendMode(t.sdl(),
                            t.opaque && c.A8() == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

using GlGetString = const unsigned char* (*)(unsigned int);
constexpr unsigned int kGlRenderer = 0x1F01;

// The name of the GL implementation of the current context ("" when there is none).
std::string GlRendererName() {
    // Asks for the function at run time, so nothing here links against GL. The answer depends on a
    // GL context being current, which holds just after SDL has made a GL renderer.
    auto get = reinterpret_cast<GlGetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get ? get(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// True when the machine has a graphics device a GL driver could draw with.
bool HasGraphicsDevice() {
    // With the error code given, a missing directory yields an empty listing instead of an
    // exception, and the answer is false.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) {
            return true;
        }
    }
    return false;
}

// True for a GL renderer whose GL is a software rasteriser.
bool RasterisesOnTheCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // The prefix test takes in both `opengl` and `opengles2`. Other drivers leave here before GL
    // is asked for a name, as they have no GL context to ask.
    if (SDL_GetRendererInfo(renderer, &info) != 0 ||
        std::string(info.name).rfind("opengl", 0) != 0) {
        return false;
    }
    const std::string name = GlRendererName();
    // Searched for as substrings, because the reported name usually carries more, such as the LLVM
    // version after `llvmpipe`.
    for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"}) {
        if (name.find(cpu) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace

// Stamped with the generation current at this moment, so a texture must be made while the renderer
// that owns its `SDL_Texture` is the current one.
Texture::Texture(SDL_Texture* texture, int width, int height)
    : texture_(texture), width_(width), height_(height), generation_(gGeneration),
      id_(++gTexturesMade) {}

Texture::~Texture() {
    // A texture outliving its renderer was freed with it.
    if (texture_ && gCurrent && generation_ == gGeneration) {
        SDL_DestroyTexture(texture_);
    }
    // Freed whether or not the renderer still lives. For a view over the texture's own pixels this
    // releases just the surface header, since SDL does not free pixels it was handed from outside.
    if (pixels_) {
        SDL_FreeSurface(pixels_);
    }
}

// Takes ownership of `argbCopy` and drops the surface held before. Null simply forgets the old
// copy. The new one counts as memory of its own in `Bytes`.
void Texture::KeepPixels(SDL_Surface* argbCopy) {
    if (pixels_) {
        SDL_FreeSurface(pixels_);
    }
    pixels_ = argbCopy;
    pixelsShared_ = false;
}

// Counts 4 bytes a pixel for the texture, plus the CPU copy when it is separate memory. A 100x50
// texture is 20000 bytes; with its own copy at a pitch of 400 it is 40000, while a shared view
// adds nothing.
size_t Texture::Bytes() const {
    const size_t texture = static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4;
    const size_t cpu =
        pixels_ && !pixelsShared_ ? static_cast<size_t>(pixels_->pitch) * pixels_->h : 0;
    return texture + cpu;
}

std::unique_ptr<Texture> Texture::FromArgb(SDL_Renderer* renderer, const SDL_Surface* argb,
                                           bool cpuView) {
    // The rows are copied below as raw 32-bit words, so any other pixel format would come out with
    // its channels mixed up.
    if (!renderer || !argb || argb->format->format != SDL_PIXELFORMAT_ARGB8888) {
        return nullptr;
    }
    // Without a CPU view, SDL uploads the surface itself and the texture has no readable pixels.
    // With one, a streaming texture is filled by hand so that its memory can be read later.
    if (!cpuView) {
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, const_cast<SDL_Surface*>(argb));
        return t ? std::make_unique<Texture>(t, argb->w, argb->h) : nullptr;
    }
    // SDL's software renderer keeps a streaming texture's pixels in a surface of its own
    // and locks it in place, so the pixels written here stay readable where they are.
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STREAMING, argb->w, argb->h);
    if (!t) {
        return nullptr;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    // Copied row by row because the two pitches may differ: each can have padding after the `w *
    // 4` bytes that hold pixels.
    const size_t row = static_cast<size_t>(argb->w) * 4;
    for (int y = 0; y < argb->h; ++y) {
        std::memcpy(
            static_cast<uint8_t*>(pixels) + static_cast<size_t>(y) * pitch,
            static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch, row);
    }
    SDL_UnlockTexture(t);
    auto texture = std::make_unique<Texture>(t, argb->w, argb->h);
    // The surface is a window onto the texture's memory, not a copy, so it must not be read after
    // the texture is gone. If it cannot be made, the texture is still returned, with `pixels_`
    // null and not marked as shared.
    texture->pixels_ = SDL_CreateRGBSurfaceWithFormatFrom(pixels, argb->w, argb->h, 32, pitch,
                                                          SDL_PIXELFORMAT_ARGB8888);
    texture->pixelsShared_ = texture->pixels_ != nullptr;
    return texture;
}

// Works down a ladder: an accelerated renderer in a window, SDL's software renderer in a window,
// then a software renderer on an offscreen surface. Each failure is logged and the next step
// tried, so a missing display does not stop the program.
Renderer::Renderer(const RendererDef& def) {
    if (gCurrent) {
        Log::Error("a second renderer was created; the new one takes over");
    }
    // Raising the generation here cuts off the textures of a renderer that was still current: from
    // now on their destructors leave the SDL texture alone.
    gCurrent = this;
    ++gGeneration;
    // SDL reads this hint when a texture is created, so it has to be set before the first one is
    // made.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The software renderer draws into the window's own pixels. Left to itself, SDL backs
    // those with a texture of a second, GL renderer and draws that at every present, which
    // with a software GL costs about 15 ms a frame; the window system's own framebuffer
    // (shared memory under X) takes a copy of about a millisecond.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!def.headless) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Log::Error("no display ({}); running without a window", SDL_GetError());
        } else {
            window_ = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                       SDL_WINDOWPOS_CENTERED, def.windowWidth, def.windowHeight,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
            if (!window_) {
                Log::Error("cannot open the window ({}); running without one", SDL_GetError());
            }
        }
    }
    if (window_) {
        SDL_SetWindowMinimumSize(window_, kMinWindowWidth, kMinWindowHeight);
        // A GL that draws on the CPU (Mesa's llvmpipe, all there is without a graphics
        // device) takes 15-25 ms a frame for what our software renderer draws in a few, and
        // loads some 50 MiB of itself; SDL_RENDER_DRIVER=opengl asks for it all the same.
        const bool asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
        // Asking for a driver through the hint skips the device check here and the software GL
        // check below. `preferSoftware` wins over both.
        if (!def.preferSoftware && (asked || HasGraphicsDevice())) {
            renderer_ = SDL_CreateRenderer(window_, -1,
                                           SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        }
        // This can be known only after the renderer exists, because the GL name is read from its
        // context.
        if (renderer_ && !asked && RasterisesOnTheCpu(renderer_)) {
            // The name is logged before the renderer is destroyed, since the context it is read
            // from goes with it.
            Log::Info("the GL renderer draws on the CPU ({}); the software one is faster",
                      GlRendererName());
            // A window that had a GL context gets a fresh one for the software renderer.
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
            SDL_DestroyWindow(window_);
            window_ = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                       SDL_WINDOWPOS_CENTERED, def.windowWidth, def.windowHeight,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
            if (window_) {
                SDL_SetWindowMinimumSize(window_, kMinWindowWidth, kMinWindowHeight);
            }
        }
        // Reached with no renderer when the accelerated one was not tried, could not be created,
        // or was dropped just above.
        if (!renderer_) {
            Log::Info("using the software renderer");
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!renderer_) {
            Log::Error("cannot create a renderer ({}); running without a window", SDL_GetError());
            SDL_DestroyWindow(window_);
            window_ = nullptr;
        }
    }
    // The surface has exactly the canvas's size, so offscreen the scale is 1 and there are no
    // bars: canvas units are output pixels.
    if (!window_) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(kCanvasWidth),
                                                  static_cast<int>(kCanvasHeight), 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
    }
    if (renderer_) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(renderer_, &info) == 0) {
            // Decides whether the blitter exists. It writes straight into the target surface's
            // pixels, which only a software renderer has in ordinary memory.
            software_ =
                (info.flags & SDL_RENDERER_SOFTWARE) != 0 || std::string(info.name) == "software";
            Log::Info("renderer: {}{}", info.name, window_ ? "" : " (offscreen 1280x720)");
        }
        if (software_) {
            blitter_ = std::make_unique<SoftwareBlitter>(renderer_);
        }
    } else {
        Log::Error("cannot create even the offscreen renderer: {}", SDL_GetError());
    }
    // SDL_ttf may have been started already by someone else; starting it again would raise its use
    // count.
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        Log::Error("font engine failed to start: {}", TTF_GetError());
    }
    IMG_Init(IMG_INIT_PNG);
    // Sets the output size and scale before the resources and fonts are handed this renderer, so
    // both find it with a valid mapping.
    OnOutputResized();
    resources_ = std::make_unique<Resources>(*this);
    fonts_ = std::make_unique<FontCache>(*this);
    if (window_ && !def.iconPath.empty()) {
        if (SDL_Surface* icon = IMG_Load(def.iconPath.c_str())) {
            // SDL keeps its own copy of the icon, so the loaded surface can be freed at once.
            SDL_SetWindowIcon(window_, icon);
            SDL_FreeSurface(icon);
        }
    }
}

// Fonts, resources and the blitter go first, while the SDL renderer lives and `gCurrent` is still
// set, so textures they hold are destroyed in the normal way. The renderer goes before the surface
// or window it draws into.
Renderer::~Renderer() {
    fonts_.reset();
    resources_.reset();
    blitter_.reset();
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
    }
    if (surface_) {
        SDL_FreeSurface(surface_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // Bumped so that textures still held elsewhere, whose SDL side went with the renderer, do not
    // destroy it a second time. When a newer renderer has taken over, its state is left untouched.
    if (gCurrent == this) {
        gCurrent = nullptr;
        ++gGeneration;
    }
}

Renderer* Renderer::Current() {
    return gCurrent;
}

// --- canvas mapping ----------------------------------------------------------------------

void Renderer::OnOutputResized() {
    // Rebuilds the letterbox from the current output size. It also puts `offset_` back to the
    // unshaken value, so it must not be called between the passes of a frame.
    if (renderer_ && SDL_GetRendererOutputSize(renderer_, &outputW_, &outputH_) != 0) {
        outputW_ = static_cast<int>(kCanvasWidth);
        outputH_ = static_cast<int>(kCanvasHeight);
    }
    // Catches a size of zero, and the case of no renderer at all, so the mapping still has a
    // sensible scale.
    if (outputW_ <= 0 || outputH_ <= 0) {
        outputW_ = static_cast<int>(kCanvasWidth);
        outputH_ = static_cast<int>(kCanvasHeight);
    }
    box_ = Letterbox::Fit(outputW_, outputH_);
    scale_ = box_.scale;
    offset_ = box_.offset;
}

// Takes the smaller of the two ratios so the whole canvas fits, and centres it. On a 1600x1000
// output the ratios are 1.25 and about 1.39, so the scale is 1.25 and the offset (0, 50): the
// 900-pixel picture leaves bars of 50 above and below.
Letterbox Letterbox::Fit(int outputWidth, int outputHeight) {
    Letterbox b;
    const float w = static_cast<float>(std::max(1, outputWidth));
    const float h = static_cast<float>(std::max(1, outputHeight));
    b.scale = std::min(w / Renderer::kCanvasWidth, h / Renderer::kCanvasHeight);
    b.offset = {(w - Renderer::kCanvasWidth * b.scale) * 0.5f,
                (h - Renderer::kCanvasHeight * b.scale) * 0.5f};
    return b;
}

Vec2 Renderer::WindowToCanvas(Vec2 p) const {
    // Window events come in window points; the output may have more pixels (high DPI).
    float ratio = 1;
    // With a window 800 points wide over a 1600-pixel output the ratio is 2, so the point (400,
    // 300) becomes output pixel (800, 600) before the letterbox is undone. The width's ratio
    // serves both axes.
    if (window_) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        if (ww > 0) {
            ratio = static_cast<float>(outputW_) / static_cast<float>(ww);
        }
    }
    return box_.ToCanvas({p.x * ratio, p.y * ratio});
}

// Uses `offset_`, which includes the screen shake while passes draw. With scale 1.25 and offset
// (0, 50), canvas (100, 40) lands on output (125, 100).
Vec2 Renderer::CanvasToOutput(Vec2 c) const {
    return {offset_.x + c.x * scale_, offset_.y + c.y * scale_};
}

void Renderer::ToggleFullscreen() {
    if (!window_) {
        return;
    }
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // Refreshed at once so that pointer mapping is right before the next frame. `Render` compares
    // the sizes again, which covers a window system that applies the change later.
    OnOutputResized();
}

// Compares the size of the software frame with the window's real pixel size and makes SDL rebuild
// the frame when they differ. Called at the start of a windowed frame, before the output size is
// read.
void Renderer::MatchFrameToWindow() {
    if (!window_ || !software_) {
        return;
    }
    int ww = 0, wh = 0, fw = 0, fh = 0;
    SDL_GetWindowSizeInPixels(window_, &ww, &wh);
    // Once the sizes agree, or cannot be read, the memory of the last attempt is cleared, so a
    // later mismatch at that same size is handled again.
    if (SDL_GetRendererOutputSize(renderer_, &fw, &fh) != 0 || ww <= 0 || wh <= 0 ||
        (ww == fw && wh == fh)) {
        remadeFor_ = {0, 0};
        return;
    }
    const bool sized = (SDL_GetWindowFlags(window_) &
                        (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) != 0;
    // Without the second test, a window whose frame stays wrong would be resized on every frame.
    if (sized || remadeFor_ == std::pair{ww, wh}) {
        return; // the window system sizes it, or it was made anew for this size already
    }
    remadeFor_ = {ww, wh};
    // SDL drops a resize to the size it already believes the window has, and then keeps
    // the old frame; setting the size anew (one pixel off, then back) makes it take the
    // window's own.
    int w = 0, h = 0;
    // Read again in window points, the unit `SDL_SetWindowSize` takes; the sizes compared above
    // are in pixels.
    SDL_GetWindowSize(window_, &w, &h);
    Log::Info("the frame is {}x{} in a window of {}x{}; made anew", fw, fh, ww, wh);
    SDL_SetWindowSize(window_, w, h + 1);
    SDL_SetWindowSize(window_, w, h);
    OnOutputResized();
}

// --- passes ------------------------------------------------------------------------------

void Renderer::AddPass(RenderPass* pass, int order) {
    // Adding a pass a second time moves it to the new order instead of drawing it twice. The
    // stable sort keeps equal orders in the sequence they were added: A at 10, B at 0, C at 10
    // draws B, A, C. The list holds bare pointers, so a pass must be removed before it is
    // destroyed.
    RemovePass(pass);
    passes_.push_back({pass, order});
    std::stable_sort(passes_.begin(), passes_.end(),
                     [](const Pass& a, const Pass& b) { return a.order < b.order; });
}

void Renderer::RemovePass(RenderPass* pass) {
    std::erase_if(passes_, [pass](const Pass& p) { return p.pass == pass; });
}

// --- drawing -----------------------------------------------------------------------------

namespace {

// The texture to sample for a piece drawn at `ratio` output pixels per texel, and the
// source rectangle in it: the half-size copy once the picture shrinks to half or less.
SDL_Texture* PickTexture(const Sprite& sprite, float ratio, SDL_Rect& src) {
    // The limit lies a little above one half, so sizes near half use the smaller copy too. `src`
    // is rewritten only then: {11, 4, 7, 1} becomes {5, 2, 3, 1}, with at least one texel kept
    // each way.
    if (sprite.halfTexture && ratio <= 0.55f) {
        src = {src.x / 2, src.y / 2, std::max(1, src.w / 2), std::max(1, src.h / 2)};
        return sprite.halfTexture->sdl();
    }
    return sprite.texture->sdl();
}

Tint8 ToTint8(const Color& c) {
    return {c.R8(), c.G8(), c.B8(), c.A8()};
}

// Tints both copies, because which one is sampled is decided later, piece by piece.
void SetSpriteTint(const Sprite& sprite, const Color& c) {
    SetTint(*sprite.texture, c);
    if (sprite.halfTexture) {
        SetTint(*sprite.halfTexture, c);
    }
}

} // namespace

// One rectangular piece: `rf`/`rt` are fractions of the rect, `sf`/`st` of the sprite.
void Renderer::CopyPiece(const Sprite& sprite, const CanvasRect& rect, Vec2 rf, Vec2 rt, Vec2 sf,
                         Vec2 st, bool flipX, bool flipY, const Color& tint) {
    // Turns the fractions into a source rectangle in texels and a destination in output pixels,
    // then picks a route: a direct or pre-scaled blitter copy for an upright piece, the blitter's
    // turned drawing for a rotated or flipped one, and SDL when the blitter is absent or declines.
    const float w = rect.size.x;
    const float h = rect.size.y;
    if (rt.x <= rf.x || rt.y <= rf.y || w == 0 || h == 0) {
        return;
    }
    // Vertical fractions count from the bottom while texel rows count from the top, hence `1 -
    // st.y`. In a sprite 100 texels high, the part from 0.5 to 0.75 starts at row 25 and is 25
    // rows high.
    SDL_Rect src{sprite.srcX + static_cast<int>(std::lround(sf.x * sprite.srcW)),
                 sprite.srcY + static_cast<int>(std::lround((1 - st.y) * sprite.srcH)),
                 static_cast<int>(std::lround((st.x - sf.x) * sprite.srcW)),
                 static_cast<int>(std::lround((st.y - sf.y) * sprite.srcH))};
    if (src.w <= 0 || src.h <= 0) {
        return;
    }
    // The piece's unrotated top-left in canvas space, relative to the rect's pivot.
    const float left = (rf.x - rect.pivot.x) * w;
    // Canvas y grows downwards, so an upper edge above the pivot gives a negative value: with
    // height 100, pivot 0.5 and `rt.y` 1, the piece starts 50 units above the rect's position.
    const float top = (rect.pivot.y - rt.y) * h;
    const Vec2 tl = CanvasToOutput({rect.position.x + left, rect.position.y + top});
    const SDL_FRect dst{tl.x, tl.y, (rt.x - rf.x) * w * scale_, (rt.y - rf.y) * h * scale_};
    const Texture* texture = sprite.texture.get();
    // Judged by the width alone. 100 texels drawn 50 pixels wide give 0.5, so the half copy is
    // taken with a source 50 wide, which can then be copied 1:1.
    if (sprite.halfTexture && dst.w / static_cast<float>(src.w) <= 0.55f) {
        texture = sprite.halfTexture.get();
        src = {src.x / 2, src.y / 2, std::max(1, src.w / 2), std::max(1, src.h / 2)};
    }
    if (blitter_ && rect.angle == 0 && !flipX && !flipY) {
        // Both edges are rounded, not the width, so neighbouring pieces that share an edge meet on
        // the same pixel. With x 10.4 and width 20.3 the edges are 10 and 31, a width of 21;
        // rounding the width alone would give 20.
        const SDL_Rect snapped{
            static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)),
            static_cast<int>(std::lround(dst.x + dst.w)) - static_cast<int>(std::lround(dst.x)),
            static_cast<int>(std::lround(dst.y + dst.h)) - static_cast<int>(std::lround(dst.y))};
        // A picture of one colour needs no scaling, since any texel is right for any pixel. If the
        // copy is declined, the piece is drawn by SDL further down.
        if ((snapped.w == src.w && snapped.h == src.h) || texture->uniformColor) {
            if (blitter_->Copy(*texture, src, snapped, ToTint8(tint))) {
                return;
            }
        } else if (Texture* pre = blitter_->scaled().Scaled(*texture, src, snapped.w, snapped.h)) {
            // The scaled copy holds just this piece at its final size, so it is read from (0, 0).
            // If the blitter declines, SDL draws the same copy, so the piece is finished either
            // way.
            if (!blitter_->Copy(*pre, {0, 0, snapped.w, snapped.h}, snapped, ToTint8(tint))) {
                SetTint(*pre, tint);
                SDL_RenderCopy(renderer_, pre->sdl(), nullptr, &snapped);
            }
            return;
        }
    } else if (blitter_) {
        const Turn turn{CanvasToOutput(rect.position),
                        {left * scale_, top * scale_},
                        {dst.w, dst.h},
                        -rect.angle,
                        flipX,
                        flipY};
        if (blitter_->DrawTurned(*texture, src, turn, ToTint8(tint), ClipInOutput())) {
            return;
        }
    }
    // SDL wants the centre of rotation measured from the destination's own top-left. Taking it
    // from the rect's position makes all pieces of one rect turn around the same point.
    const SDL_FPoint center{-left * scale_, -top * scale_};
    int flip = SDL_FLIP_NONE;
    if (flipX) {
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (flipY) {
        flip |= SDL_FLIP_VERTICAL;
    }
    // SDL's angles are in degrees and run clockwise, so the negated angle below makes a positive
    // `rect.angle` turn the picture counter-clockwise.
    SetTint(*texture, tint);
    SDL_RenderCopyExF(renderer_, texture->sdl(), &src, &dst, -rect.angle, &center,
                      static_cast<SDL_RendererFlip>(flip));
}

void Renderer::DrawSprite(const Sprite& sprite, const CanvasRect& rect, const Color& tint,
                          bool flipX, bool flipY) {
    if (!renderer_ || !sprite.texture || tint.a <= 0) {
        return;
    }
    CopyPiece(sprite, rect, {0, 0}, {1, 1}, {0, 0}, {1, 1}, flipX, flipY, tint);
}

void Renderer::DrawSpritePart(const Sprite& sprite, const CanvasRect& rect, Vec2 from, Vec2 to,
                              const Color& tint) {
    if (!renderer_ || !sprite.texture || tint.a <= 0) {
        return;
    }
    // The same fractions cut both the rect and the sprite, so the part shows in its place without
    // stretching: from (0, 0) to (0.4, 1) shows the left 40 percent, as a filling bar needs.
    CopyPiece(sprite, rect, from, to, from, to, false, false, tint);
}

// Draws the sprite as a 3x3 grid whose corners keep their size while the edges and middle stretch.
// An upright rect is cut on whole pixels, and as one cached picture when the blitter can; a
// rotated one goes through `CopyPiece` nine times.
void Renderer::DrawSliced(const Sprite& sprite, const CanvasRect& rect, const Color& tint,
                          bool fillCenter) {
    if (!renderer_ || !sprite.texture || tint.a <= 0) {
        return;
    }
    // Besides unsliced sprites this keeps out sizes of zero or less, which the border fractions
    // below divide by.
    if (!sprite.sliced() || rect.size.x <= 0 || rect.size.y <= 0) {
        DrawSprite(sprite, rect, tint);
        return;
    }
    // Needed for the upright pieces that go to SDL directly at the end; the other routes set or
    // pass the tint themselves.
    SetSpriteTint(sprite, tint);
    // Borders shrink together when the rect is smaller than both borders.
    const float kx =
        std::min(1.0f, rect.size.x / std::max(1.0f, sprite.borderLeft + sprite.borderRight));
    // Borders of 30 and 30 in a rect 40 high give 40/60, so each is drawn 20 high. The inner `max`
    // avoids dividing by zero when there are no borders.
    const float ky =
        std::min(1.0f, rect.size.y / std::max(1.0f, sprite.borderTop + sprite.borderBottom));
    // Cut positions as fractions, `rx`/`ry` on the rect and `sx`/`sy` on the sprite. A rect 200
    // wide with borders 20 and 30 is cut at 0, 0.1, 0.85, 1, and a sprite 100 wide at 0, 0.2, 0.7,
    // 1. The vertical ones start from the bottom.
    const float rx[4] = {0, sprite.borderLeft * kx / rect.size.x,
                         1 - sprite.borderRight * kx / rect.size.x, 1};
    const float ry[4] = {0, sprite.borderBottom * ky / rect.size.y,
                         1 - sprite.borderTop * ky / rect.size.y, 1};
    const float sx[4] = {0, sprite.borderLeft / sprite.size.x,
                         1 - sprite.borderRight / sprite.size.x, 1};
    const float sy[4] = {0, sprite.borderBottom / sprite.size.y,
                         1 - sprite.borderTop / sprite.size.y, 1};
    if (rect.angle == 0) {
        // Unrotated: snap the piece edges to whole output pixels so the nine pieces meet
        // without seams, and cut the source at whole texels.
        const float w = rect.size.x;
        const float h = rect.size.y;
        const Vec2 origin{rect.position.x - rect.pivot.x * w,
                          rect.position.y - (1 - rect.pivot.y) * h};
        int ox[4];
        int oy[4];
        int tx[4];
        int ty[4];
        for (int k = 0; k < 4; ++k) {
            ox[k] = static_cast<int>(std::lround(CanvasToOutput({origin.x + rx[k] * w, 0}).x));
            // The index runs backwards because `ry` counts from the bottom and output rows from
            // the top: cuts of 0, 0.1, 0.8, 1 become 0, 0.2, 0.9, 1.
            oy[k] = static_cast<int>(
                std::lround(CanvasToOutput({0, origin.y + (1 - ry[3 - k]) * h}).y));
            tx[k] = sprite.srcX +
                    static_cast<int>(std::lround(sx[k] * static_cast<float>(sprite.srcW)));
            ty[k] =
                sprite.srcY +
                static_cast<int>(std::lround((1 - sy[3 - k]) * static_cast<float>(sprite.srcH)));
        }
        // Output pixels per texel in the corners. A sprite 50 units wide cut from 100 texels gives
        // 0.5 at scale 1, which selects the half copy.
        const float cornerRatio = kx * scale_ * sprite.size.x / static_cast<float>(sprite.srcW);
        if (blitter_) {
            const bool half = sprite.halfTexture && cornerRatio <= 0.55f;
            const Texture& texture = half ? *sprite.halfTexture : *sprite.texture;
            const int d = half ? 2 : 1;
            const SDL_Rect whole{tx[0] / d, ty[0] / d, (tx[3] - tx[0]) / d, (ty[3] - ty[0]) / d};
            // Borders in the order left, top, right, bottom: `sb` in texels of the chosen copy,
            // `db` in output pixels.
            const std::array<int, 4> sb{(tx[1] - tx[0]) / d, (ty[1] - ty[0]) / d,
                                        (tx[3] - tx[2]) / d, (ty[3] - ty[2]) / d};
            const int outW = ox[3] - ox[0];
            const int outH = oy[3] - oy[0];
            const std::array<int, 4> db{ox[1] - ox[0], oy[1] - oy[0], ox[3] - ox[2], oy[3] - oy[2]};
            // The cached picture includes the middle, so a hollow frame is drawn piece by piece
            // instead. The same loop takes over when no cached picture can be had.
            if (fillCenter) {
                if (Texture* pre = blitter_->scaled().Sliced(texture, whole, sb, outW, outH, db)) {
                    const SDL_Rect dst{ox[0], oy[0], outW, outH};
                    if (!blitter_->Copy(*pre, {0, 0, outW, outH}, dst, ToTint8(tint))) {
                        SetTint(*pre, tint);
                        SDL_RenderCopy(renderer_, pre->sdl(), nullptr, &dst);
                    }
                    return;
                }
            }
        }
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 3; ++i) {
                if (i == 1 && j == 1 && !fillCenter) {
                    continue;
                }
                SDL_Rect src{tx[i], ty[j], tx[i + 1] - tx[i], ty[j + 1] - ty[j]};
                const SDL_Rect dst{ox[i], oy[j], ox[i + 1] - ox[i], oy[j + 1] - oy[j]};
                // A border of zero, or one that rounds away, leaves an empty row or column of the
                // grid, which is skipped.
                if (src.w > 0 && src.h > 0 && dst.w > 0 && dst.h > 0) {
                    // The corners decide the resolution, so all nine pieces match.
                    SDL_Texture* tex = PickTexture(sprite, cornerRatio, src);
                    SDL_RenderCopy(renderer_, tex, &src, &dst);
                }
            }
        }
        return;
    }
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) {
                continue;
            }
            CopyPiece(sprite, rect, {rx[i], ry[j]}, {rx[i + 1], ry[j + 1]}, {sx[i], sy[j]},
                      {sx[i + 1], sy[j + 1]}, false, false, tint);
        }
    }
}

void Renderer::DrawRect(const CanvasRect& rect, const Color& color) {
    if (!renderer_ || color.a <= 0) {
        return;
    }
    // The blitter fills upright rects, with edges rounded as for sprites so that touching rects
    // leave no gap. Anything else becomes two triangles sharing the diagonal from corner 0 to
    // corner 2.
    if (blitter_ && rect.angle == 0) {
        const auto b = rect.Bounds();
        const Vec2 tl = CanvasToOutput({b[0], b[1]});
        const Vec2 br = CanvasToOutput({b[0] + b[2], b[1] + b[3]});
        const int x0 = static_cast<int>(std::lround(tl.x));
        const int y0 = static_cast<int>(std::lround(tl.y));
        // Packed as 0xAARRGGBB: opaque orange with red 255, green 128, blue 0 is 0xFFFF8000.
        blitter_->Fill({x0, y0, static_cast<int>(std::lround(br.x)) - x0,
                        static_cast<int>(std::lround(br.y)) - y0},
                       (uint32_t{color.A8()} << 24) | (uint32_t{color.R8()} << 16) |
                           (uint32_t{color.G8()} << 8) | color.B8());
        return;
    }
    const auto c = rect.Corners();
    DrawTriangles(nullptr, {c[0], c[1], c[2], c[0], c[2], c[3]}, {}, std::vector<Color>(6, color));
}

void Renderer::DrawTriangles(const Sprite* sprite, const std::vector<Vec2>& points,
                             const std::vector<Vec2>& uvs, const std::vector<Color>& colors) {
    if (!renderer_ || points.empty()) {
        return;
    }
    // Takes three points per triangle, without indices. The sprite is used only when there is one
    // `uv` per point; otherwise the triangles are drawn in plain colours.
    std::vector<SDL_Vertex> v(points.size());
    const bool textured = sprite && sprite->texture && uvs.size() == points.size();
    const float tw = textured ? static_cast<float>(sprite->texture->width()) : 1;
    const float th = textured ? static_cast<float>(sprite->texture->height()) : 1;
    for (size_t i = 0; i < points.size(); ++i) {
        v[i].position = ToPoint(CanvasToOutput(points[i]));
        // A list shorter than the points repeats its last colour, so a single entry colours
        // everything; an empty list means white.
        const Color& c = colors.empty() ? Color::White : colors[std::min(i, colors.size() - 1)];
        v[i].color = {c.R8(), c.G8(), c.B8(), c.A8()};
        if (textured) {
            // `uvs` are fractions of the sprite, counted from its top, while SDL wants fractions
            // of the whole texture. With `srcX` 64, `srcW` 32 and a texture 256 wide, u 0.5
            // becomes 80/256 = 0.3125.
            v[i].tex_coord = {
                (static_cast<float>(sprite->srcX) + uvs[i].x * static_cast<float>(sprite->srcW)) /
                    tw,
                (static_cast<float>(sprite->srcY) + uvs[i].y * static_cast<float>(sprite->srcH)) /
                    th};
        } else {
            v[i].tex_coord = {0, 0};
        }
    }
    SDL_Texture* tex = textured ? sprite->texture->sdl() : nullptr;
    if (tex) {
        // The tint comes from the vertices here; mods left by an earlier sprite draw would be
        // multiplied in as well.
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    SDL_RenderGeometry(renderer_, tex, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

void Renderer::DrawTexture(const Texture& texture, Vec2 topLeft, Vec2 size, const Color& tint,
                           float angle, Vec2 pivotCanvas) {
    if (!renderer_ || tint.a <= 0) {
        return;
    }
    const Vec2 tl = CanvasToOutput(topLeft);
    const SDL_FRect dst{tl.x, tl.y, size.x * scale_, size.y * scale_};
    if (blitter_) {
        if (angle == 0) {
            // Placed as SDL's software renderer places a float rectangle.
            const SDL_Rect at{static_cast<int>(dst.x), static_cast<int>(dst.y),
                              static_cast<int>(std::lround(dst.w)),
                              static_cast<int>(std::lround(dst.h))};
            // Only an exact 1:1 fit goes to the blitter; a stretched texture is left to SDL, which
            // scales it.
            if (at.w == texture.width() && at.h == texture.height() &&
                blitter_->Copy(texture, {0, 0, at.w, at.h}, at, ToTint8(tint))) {
                return;
            }
        } else {
            const Vec2 pivot = CanvasToOutput(pivotCanvas);
            // The top-left is given relative to the pivot, the form `CopyPiece` uses too; the
            // pivot matters only for a turned texture.
            const Turn turn{pivot, {tl.x - pivot.x, tl.y - pivot.y}, {dst.w, dst.h}, -angle};
            if (blitter_->DrawTurned(texture, {0, 0, texture.width(), texture.height()}, turn,
                                     ToTint8(tint), ClipInOutput())) {
                return;
            }
        }
    }
    SetTint(texture.sdl(), tint);
    if (angle == 0) {
        SDL_RenderCopyF(renderer_, texture.sdl(), nullptr, &dst);
        return;
    }
    const SDL_FPoint center{(pivotCanvas.x - topLeft.x) * scale_,
                            (pivotCanvas.y - topLeft.y) * scale_};
    SDL_RenderCopyExF(renderer_, texture.sdl(), nullptr, &dst, -angle, &center, SDL_FLIP_NONE);
}

// Stored as left, top, right, bottom in canvas units and cut to the enclosing clip, so nesting can
// only shrink it: 80 to 150 inside 0 to 100 leaves 80 to 100. Clips that do not meet end with
// right before left, which `ClipInOutput` turns into an empty one.
void Renderer::PushClip(float left, float top, float width, float height) {
    std::array<float, 4> c{left, top, left + width, top + height};
    if (!clips_.empty()) {
        const auto& p = clips_.back();
        c = {std::max(c[0], p[0]), std::max(c[1], p[1]), std::min(c[2], p[2]),
             std::min(c[3], p[3])};
    }
    clips_.push_back(c);
    ApplyClip();
}

void Renderer::PopClip() {
    if (!GILD_ASSERT(!clips_.empty(), "PopClip without PushClip")) {
        return;
    }
    // `Render` lays the canvas clip under those of the passes, so a pass must pop exactly as many
    // as it pushed or it would uncover the bars.
    clips_.pop_back();
    ApplyClip();
}

SDL_Rect Renderer::ClipInOutput() const {
    if (clips_.empty()) {
        return {0, 0, outputW_, outputH_};
    }
    const auto& c = clips_.back();
    // Mapped at the time of use, so the clip follows the letterbox and any shake. Edges are
    // rounded outwards to keep pixels that are only partly covered.
    const Vec2 tl = CanvasToOutput({c[0], c[1]});
    const Vec2 br = CanvasToOutput({c[2], c[3]});
    // Cut to the output: the canvas scaled to some heights (400 of 720) ends a hair past
    // the output's edge, and a pixel row past it is not there to draw on.
    const int left = std::max(0, static_cast<int>(std::floor(tl.x)));
    const int top = std::max(0, static_cast<int>(std::floor(tl.y)));
    const int right = std::min(outputW_, static_cast<int>(std::ceil(br.x)));
    const int bottom = std::min(outputH_, static_cast<int>(std::ceil(br.y)));
    SDL_Rect r{left, top, std::max(0, right - left), std::max(0, bottom - top)};
    if (r.w == 0 || r.h == 0) {
        r = {-10, -10, 1, 1}; // an empty clip: nothing visible
    }
    return r;
}

void Renderer::ApplyClip() {
    if (!renderer_) {
        return;
    }
    // With no clip on the stack SDL's limit is lifted altogether, since null means the whole
    // output.
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect r = ClipInOutput();
    SDL_RenderSetClipRect(renderer_, &r);
}

// --- frames ------------------------------------------------------------------------------

void Renderer::Render() {
    if (!renderer_) {
        return;
    }
    // Offscreen, only one frame in `drawEvery_` is drawn: with 3, frames 0, 3 and 6. A waiting
    // screenshot forces a drawn frame, and such a frame is not counted in `framesSeen_`. A skipped
    // frame reports zero times.
    if (!window_ && drawEvery_ > 1 && screenshots_.empty() && framesSeen_++ % drawEvery_ != 0) {
        lastRenderSeconds_ = lastPresentSeconds_ = 0;
        return;
    }
    ++framesDrawn_;
    const auto start = std::chrono::steady_clock::now();
    if (window_) {
        MatchFrameToWindow();
        int w = 0, h = 0;
        // Checked on each drawn frame, so a resize is noticed however it came about, without
        // relying on an event.
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        if (w != outputW_ || h != outputH_) {
            OnOutputResized();
        }
    }
    // Starts from a clean state, because SDL keeps its clip between frames and the clear and fills
    // below must reach the bars.
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Set on each drawn frame because SDL replaces the window's surface when the window changes
    // size, and the old pointer would then be stale.
    if (blitter_) {
        // The software renderer draws into the offscreen surface or the window's own.
        blitter_->SetTarget(window_ ? SDL_GetWindowSurface(window_) : surface_);
    }
    // Black bars, then the canvas's own background; both plain fills (no blending).
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // An offset of half a pixel or less is only a rounding remainder, not a bar, so a single clear
    // covers the whole output.
    const bool bars = offset_.x > 0.5f || offset_.y > 0.5f;
    if (bars) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        const SDL_FRect canvas{offset_.x, offset_.y, kCanvasWidth * scale_, kCanvasHeight * scale_};
        SDL_SetRenderDrawColor(renderer_, clearColor.R8(), clearColor.G8(), clearColor.B8(), 255);
        SDL_RenderFillRectF(renderer_, &canvas);
    } else {
        SDL_SetRenderDrawColor(renderer_, clearColor.R8(), clearColor.G8(), clearColor.B8(), 255);
        SDL_RenderClear(renderer_);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // A running screen shake moves the whole picture by whole output pixels (the pointer
    // mapping keeps the letterbox's own offset).
    const Vec2 shake = ScreenShake::OffsetAt(Engine::Exists() ? Time::RealNow() : 0.0);
    // Applied after the background is filled, so the bars and background stay still and only what
    // the passes draw moves. A shake of 1.5 units at scale 1.25 is 1.875, rounded to 2 pixels,
    // which keeps upright pictures on whole pixels.
    offset_ = {box_.offset.x + std::round(shake.x * scale_),
               box_.offset.y + std::round(shake.y * scale_)};
    // Nothing is drawn on the letterbox bars.
    PushClip(0, 0, kCanvasWidth, kCanvasHeight);
    // Iterates over a copy, so a pass may add or remove passes while drawing; the change shows
    // from the next frame. A pass removed this way must stay alive until the frame ends.
    const auto passes = passes_;
    for (const Pass& p : passes) {
        p.pass->Draw(*this);
    }
    // The shake ends with the passes, so mappings asked for between frames use the steady offset.
    offset_ = box_.offset;
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Read before the present, after which the contents of the back buffer are no longer
    // guaranteed.
    TakeScreenshots();
    if (blitter_) {
        blitter_->EndFrame();
    }
    // Drawing that SDL batched happens now, so the present below is only the present.
    SDL_RenderFlush(renderer_);
    const auto drawn = std::chrono::steady_clock::now();
    lastRenderSeconds_ = std::chrono::duration<double>(drawn - start).count();
    if (window_) {
        SDL_RenderPresent(renderer_);
    }
    lastPresentSeconds_ =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - drawn).count();
}

void Renderer::EndFrame() {
    if (!Engine::Exists()) {
        return;
    }
    // Compares a running count, so the trimming happens once after scenes were built and not on
    // each frame, where it would throw time away.
    const uint64_t built = Engine::Current().scenesBuilt();
    if (built != scenesSeen_) {
        scenesSeen_ = built;
        resources_->Trim();
#ifdef __GLIBC__
        // What the old scene freed goes back to the system: pictures decoded on the
        // workers leave their smaller blocks in those threads' heaps, which the allocator
        // would otherwise keep, so the memory held would creep up visit after visit.
        malloc_trim(0);
#endif
    }
}

size_t Renderer::drawCacheBytes() const {
    return blitter_ ? blitter_->cachedBytes() : 0;
}

// First half of a pair: the scene's pictures start loading as soon as it is asked for, and
// `BeforeSceneBuild` later waits for them, so the time in between is put to use.
void Renderer::SceneRequested(const SceneDef& scene) {
    resources_->PrepareScene(scene.name);
}

void Renderer::BeforeSceneBuild(const SceneDef& scene) {
    resources_->WaitForScene(scene.name);
}

void Renderer::RequestScreenshot(std::string path) {
    // Kept until the next drawn frame. Several requests before then all get the same picture.
    screenshots_.push_back(std::move(path));
}

void Renderer::TakeScreenshots() {
    if (screenshots_.empty()) {
        return;
    }
    // Made at the output's size, so bars and any shake of that frame are in the picture.
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, outputW_, outputH_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                     shot->pitch) == 0) {
        // The frame is read once and written to each path; one path that fails does not stop the
        // others.
        for (const auto& path : screenshots_) {
            if (IMG_SavePNG(shot, path.c_str()) == 0) {
                ++screenshotsWritten_;
                Log::Info("screenshot {}", path);
            } else {
                Log::Error("cannot write screenshot {}: {}", path, IMG_GetError());
            }
        }
    } else {
        Log::Error("cannot read the frame for a screenshot: {}", SDL_GetError());
    }
    if (shot) {
        SDL_FreeSurface(shot);
    }
    // Cleared after failures too, so a bad path is reported once and not tried again on every
    // frame.
    screenshots_.clear();
}

} // namespace gild
