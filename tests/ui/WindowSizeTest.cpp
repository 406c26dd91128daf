// Any window size: the software renderer draws into a real window (SDL's window-less video
// driver, which keeps a window's frame like a real one) resized to sizes that round
// awkwardly, with pictures turning over every edge of the canvas; the frame is the
// window's size and the canvas sits letterboxed in it. The sanitizer build catches a pixel
// drawn outside the frame on any of the row-helper threads.

#include "UiFixture.h"
#include "engine/render/Resources.h"

#include <SDL.h>
#include <SDL_image.h>

namespace gild::test {
namespace {

struct Shot {
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    uint32_t At(int x, int y) const { return px[static_cast<size_t>(y) * w + x] & 0xffffff; }
};

Shot Load(const std::filesystem::path& png) {
    Shot shot;
    SDL_Surface* raw = IMG_Load(png.string().c_str());
    SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (raw) {
        SDL_FreeSurface(raw);
    }
    if (!s) {
        return shot;
    }
    shot.w = s->w;
    shot.h = s->h;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                            y * s->pitch);
        shot.px.insert(shot.px.end(), row, row + s->w);
    }
    SDL_FreeSurface(s);
    return shot;
}

// The canvas where the letterbox puts it: its middle and corners drawn, the bars black.
void ExpectLetterboxed(const Shot& shot) {
    const Letterbox box = Letterbox::Fit(shot.w, shot.h);
    const int left = static_cast<int>(std::ceil(box.offset.x));
    const int top = static_cast<int>(std::ceil(box.offset.y));
    EXPECT_NE(shot.At(shot.w / 2, shot.h / 2), 0u) << "the canvas's middle";
    EXPECT_NE(shot.At(left + 1, top + 1), 0u) << "the canvas's top-left corner";
    EXPECT_NE(shot.At(shot.w - left - 2, shot.h - top - 2), 0u) << "its bottom-right";
    if (left >= 2) {
        EXPECT_EQ(shot.At(left / 2, shot.h / 2), 0u) << "a side bar";
        EXPECT_EQ(shot.At(shot.w - 1 - left / 2, shot.h / 2), 0u) << "the other side bar";
    }
    if (top >= 2) {
        EXPECT_EQ(shot.At(shot.w / 2, top / 2), 0u) << "the top bar";
        EXPECT_EQ(shot.At(shot.w / 2, shot.h - 1 - top / 2), 0u) << "the bottom bar";
    }
}

class WindowSize : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        presentation = std::make_unique<Presentation>(
            engine(),
            RendererDef{.windowWidth = 1280, .windowHeight = 720, .preferSoftware = true});
        if (renderer().headless() || !renderer().software()) {
            GTEST_SKIP() << "no window on the window-less video driver";
        }
        BuildScene();
    }
    void TearDown() override {
        engine().DestroyAll();
        presentation.reset();
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        EngineFixture::TearDown();
    }
    Renderer& renderer() { return presentation->renderer(); }

    // A canvas-filling backdrop and pictures bigger than the canvas, turning every frame
    // (so they blend straight into the frame), reaching past all four of its edges.
    void BuildScene() {
        Node* canvas = ui::Canvas(engine(), "Canvas");
        Image* back = ui::Image(canvas, "Backdrop", Resources::White(), {0, 0}, {1280, 720});
        back->color = Color::Rgb(0x2040a0);
        turning_.push_back(
            &ui::Image(canvas, "Glow", Resources::LoadSprite("ui/burst"), {0, 0}, {1500, 1500})
                 ->node());
        turning_.push_back(
            &ui::Image(canvas, "Panel", Resources::LoadSprite("ui/panel"), {600, -330}, {500, 300})
                 ->node());
        Image* flat = ui::Image(canvas, "Flat", Resources::White(), {-600, 330}, {400, 260});
        flat->color = Color::Rgb(0xe0c040);
        turning_.push_back(&flat->node());
    }

    // Frames at this window size, the pictures turning, then the last one as the player sees it.
    Shot DrawAt(int w, int h) {
        SDL_SetWindowSize(renderer().window(), w, h);
        for (int f = 0; f < 3; ++f) {
            for (size_t i = 0; i < turning_.size(); ++i) {
                turning_[i]->SetLocalAngle(7.0f * static_cast<float>(++turns_) + 30.0f * i);
            }
            RunFrames(1);
        }
        const auto path = dataDir() / "window.png";
        renderer().RequestScreenshot(path.string());
        RunFrames(1);
        return Load(path);
    }

    std::unique_ptr<Presentation> presentation;
    std::vector<Node*> turning_;
    int turns_ = 0;
};

TEST_F(WindowSize, EverySizeDrawsTheCanvasLetterboxedInsideTheFrame) {
    struct Row {
        int w, h;         // asked for
        int wantW, wantH; // the window it gets
    };
    constexpr int kMinW = Renderer::kMinWindowWidth, kMinH = Renderer::kMinWindowHeight;
    const Row rows[] = {
        {1280, 720, 1280, 720},   {1280, 400, 1280, 400},       {1280, 401, 1280, 401},
        {1280, 399, 1280, 399},   {1000, 400, 1000, 400},       {800, 400, 800, 400},
        {2560, 400, 2560, 400},   {kMinW, kMinH, kMinW, kMinH}, {300, 200, kMinW, kMinH},
        {2560, 1440, 2560, 1440}, {1366, 768, 1366, 768},       {720, 1280, 720, 1280},
        {1281, 721, 1281, 721},   {1279, 719, 1279, 719},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.w) + "x" + std::to_string(r.h));
        const Shot shot = DrawAt(r.w, r.h);
        ASSERT_EQ(shot.w, r.wantW);
        ASSERT_EQ(shot.h, r.wantH);
        ExpectLetterboxed(shot);
    }
}

TEST_F(WindowSize, FullScreenOnAndOffComesBackToTheWindowsFrame) {
    SDL_Window* window = renderer().window();
    ASSERT_EQ(DrawAt(1000, 600).w, 1000);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        renderer().ToggleFullscreen();
        RunFrames(2);
        EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
        int fw = 0, fh = 0;
        SDL_GetWindowSizeInPixels(window, &fw, &fh);
        const auto path = dataDir() / "full.png";
        renderer().RequestScreenshot(path.string());
        RunFrames(1);
        const Shot full = Load(path);
        EXPECT_EQ(full.w, fw) << "the frame is the full screen's";
        EXPECT_EQ(full.h, fh);

        renderer().ToggleFullscreen();
        const Shot back = DrawAt(1000, 600);
        EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
        ASSERT_EQ(back.w, 1000);
        ASSERT_EQ(back.h, 600);
        ExpectLetterboxed(back); // not low, not cut
        ExpectLetterboxed(full);
    }
}

} // namespace
} // namespace gild::test
