#pragma once
// Renderer: the window (or an offscreen surface when headless) and everything drawn.
//
// The game draws on a 1280x720 logical canvas. In a window the canvas is scaled to fit and
// letterboxed (black bars); the scale is applied when drawing, so text and art are drawn
// at the window's own resolution and stay crisp. Headless, the canvas is an offscreen
// surface of exactly 1280x720 drawn by SDL's software renderer.
//
// Each frame (engine step 8) the renderer clears, runs its passes in order (world, UI,
// immediate GUI), takes the screenshots asked for, and presents.

#include "engine/EngineSystem.h"
#include "engine/render/CanvasRect.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;

namespace gild {

class Resources;
class FontCache;
class SoftwareBlitter;

/// How the 1280x720 canvas sits in an output of some size: scaled to fit, centred, with
/// black bars on the sides that are too long.
struct Letterbox {
    float scale = 1;
    Vec2 offset;
    static Letterbox Fit(int outputWidth, int outputHeight);
    Vec2 ToCanvas(Vec2 outputPixel) const {
        return {(outputPixel.x - offset.x) / scale, (outputPixel.y - offset.y) / scale};
    }
    Vec2 ToOutput(Vec2 canvas) const {
        return {offset.x + canvas.x * scale, offset.y + canvas.y * scale};
    }
};

/// Something drawn every frame, in the order of its `order` (lower first).
class RenderPass {
public:
    virtual ~RenderPass() = default;
    virtual void Draw(class Renderer& renderer) = 0;
};

struct RendererDef {
    bool headless = false;  // offscreen 1280x720, no window
    int windowWidth = 1280; // initial window size in screen pixels
    int windowHeight = 720;
    std::string title = "Gildmere Casino";
    bool preferSoftware = false; // skip the GPU renderer
    std::string iconPath;        // PNG shown as the window icon (optional)
};

class Renderer : public EngineSystem {
public:
    static constexpr float kCanvasWidth = 1280;
    static constexpr float kCanvasHeight = 720;
    /// The smallest window the player can make: half the canvas, where the smallest text
    /// still reads.
    static constexpr int kMinWindowWidth = 640;
    static constexpr int kMinWindowHeight = 360;

    /// Opens the window (or the offscreen surface). A window that cannot be opened falls
    /// back to the offscreen surface with a log line; check headless() afterwards.
    explicit Renderer(const RendererDef& def);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// The renderer of the running game, or nullptr when there is none (pure logic tests).
    static Renderer* Current();

    bool headless() const { return window_ == nullptr; }
    /// Drawing on the CPU (offscreen, or no GPU): pictures are pre-scaled and cached.
    bool software() const { return software_; }
    SDL_Renderer* sdl() const { return renderer_; }
    SDL_Window* window() const { return window_; }
    Resources& resources() { return *resources_; }
    /// Bytes the software renderer's own caches hold (0 with another renderer): they share
    /// one budget with the pictures held (Resources::budgetBytes()).
    size_t drawCacheBytes() const;
    FontCache& fonts() { return *fonts_; }

    // --- canvas mapping -----------------------------------------------------------------
    /// Output pixels per canvas pixel.
    float scale() const { return scale_; }
    /// Canvas position of a point in window pixels (top-left origin); outside the
    /// letterboxed canvas gives coordinates outside 0..1280 / 0..720.
    Vec2 WindowToCanvas(Vec2 windowPixels) const;
    Vec2 CanvasToOutput(Vec2 canvas) const;
    /// Recomputes the scale and bars after the window changed size.
    void OnOutputResized();
    /// Full screen (on the desktop's own mode) on or off; F11.
    void ToggleFullscreen();

    // --- passes -------------------------------------------------------------------------
    void AddPass(RenderPass* pass, int order);
    void RemovePass(RenderPass* pass);

    // --- drawing (canvas coordinates) ---------------------------------------------------
    /// A sprite stretched over the rect; `uv` picks a part of it (fractions, y up).
    void DrawSprite(const Sprite& sprite, const CanvasRect& rect, const Color& tint,
                    bool flipX = false, bool flipY = false);
    /// A part of a sprite: `from`/`to` are fractions of the rect and of the sprite alike.
    void DrawSpritePart(const Sprite& sprite, const CanvasRect& rect, Vec2 from, Vec2 to,
                        const Color& tint);
    /// A 9-slice sprite: corners keep their size, edges and centre stretch.
    void DrawSliced(const Sprite& sprite, const CanvasRect& rect, const Color& tint,
                    bool fillCenter = true);
    /// A filled rectangle.
    void DrawRect(const CanvasRect& rect, const Color& color);
    /// Triangles in canvas coordinates (3 points each); `sprite` may be null for flat colour.
    /// `uvs` (one per point, 0..1 of the sprite, y down) may be empty when untextured.
    void DrawTriangles(const Sprite* sprite, const std::vector<Vec2>& points,
                       const std::vector<Vec2>& uvs, const std::vector<Color>& colors);
    /// Texture drawn 1:1 in output pixels at a canvas position (text).
    void DrawTexture(const Texture& texture, Vec2 canvasTopLeft, Vec2 canvasSize, const Color& tint,
                     float angle = 0, Vec2 pivotCanvas = {});

    /// Clipping to a canvas rectangle (nested clips intersect). Pop what you push.
    void PushClip(float left, float top, float width, float height);
    void PopClip();

    // --- frames -------------------------------------------------------------------------
    void Render() override;
    /// After a scene switch: lets go of pictures over the budget (Resources::Trim).
    void EndFrame() override;
    /// A scene's pictures start decoding on the workers when it is asked for, and its
    /// build waits for them (Resources::PrepareScene, WaitForScene).
    void SceneRequested(const SceneDef& scene) override;
    void BeforeSceneBuild(const SceneDef& scene) override;
    /// Writes the next drawn frame, as the player sees it, to a PNG file.
    void RequestScreenshot(std::string path);
    /// Headless only: draws one frame in `n` (1, the default, draws every frame), and always
    /// the frame a screenshot was asked for. For long scripted runs whose subject is not the
    /// picture (hundreds of auto spins audited from the log); a window draws every frame.
    void SetDrawEvery(int n) { drawEvery_ = n < 1 ? 1 : n; }
    int drawEvery() const { return drawEvery_; }
    /// Frames drawn so far.
    uint64_t framesDrawn() const { return framesDrawn_; }
    /// Screenshots written so far (and failed ones, with a log line each).
    int screenshotsWritten() const { return screenshotsWritten_; }
    /// Time the last Render took to draw the frame, in seconds, its present excluded.
    double lastRenderSeconds() const { return lastRenderSeconds_; }
    /// Time the last Render took to hand the frame to the window, in seconds (0 headless).
    double lastPresentSeconds() const { return lastPresentSeconds_; }

    /// The background outside and behind everything (the letterbox bars are black).
    Color clearColor = Color::Rgb(0x140a24);

private:
    struct Pass {
        RenderPass* pass;
        int order;
    };
    void ApplyClip();
    /// The software renderer's frame as big as the window: a window back from full screen
    /// can keep the full screen's frame (drawn low and cut) until its size is set again.
    void MatchFrameToWindow();
    /// The clip in output pixels (the whole output when there is none).
    SDL_Rect ClipInOutput() const;
    void TakeScreenshots();
    void CopyPiece(const Sprite& sprite, const CanvasRect& rect, Vec2 rf, Vec2 rt, Vec2 sf, Vec2 st,
                   bool flipX, bool flipY, const Color& tint);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr; // headless target
    float scale_ = 1;
    Vec2 offset_;
    Letterbox box_;
    int outputW_ = 0, outputH_ = 0;
    std::pair<int, int> remadeFor_{0, 0}; // the window size the frame was last made anew for
    std::vector<Pass> passes_;
    std::vector<std::array<float, 4>> clips_;
    std::vector<std::string> screenshots_;
    int drawEvery_ = 1;
    uint64_t framesSeen_ = 0;
    uint64_t framesDrawn_ = 0;
    int screenshotsWritten_ = 0;
    double lastRenderSeconds_ = 0;
    double lastPresentSeconds_ = 0;
    uint64_t scenesSeen_ = 0;
    bool software_ = false;
    std::unique_ptr<SoftwareBlitter> blitter_; // software renderer only
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<FontCache> fonts_;
};

} // namespace gild
