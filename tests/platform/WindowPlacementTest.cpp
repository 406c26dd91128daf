// The window's placement between runs: the file, fitting a saved frame to the screens
// attached now, and a real (driverless) SDL window put back where it was.

#include "platform/WindowPlacement.h"

#include "engine/Log.h"
#include "support/EngineFixture.h"

#include <SDL.h>
#include <fstream>
#include <gtest/gtest.h>

namespace gild::test {
namespace {

namespace fs = std::filesystem;

class WindowPlacementTest : public ::testing::Test {
protected:
    void SetUp() override { dir = MakeTempDir("gild-window"); }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(WindowPlacementTest, TheFileComesBackAsWrittenAndABrokenOneIsIgnored) {
    const fs::path file = dir / "window.json";
    EXPECT_FALSE(WindowPlacement::Read(file)) << "no file yet";
    // The negative x stands for a screen left of the main one, and the two flags differ so that
    // swapping them in the file would show.
    const WindowPlacement p{{-300, 40, 1600, 900}, true, false};
    ASSERT_TRUE(p.Write(file));
    EXPECT_EQ(WindowPlacement::Read(file), p);
    // The temporary file must be gone once Write has succeeded.
    EXPECT_FALSE(fs::exists(dir / "window.json.tmp"));

    Log::Init({}, false);
    // The four texts fail in different ways: bad syntax, a list at the top, missing fields, and a
    // complete object whose x is a string.
    for (const char* text : {"{ not json", "[]", R"({"x": 1, "y": 2, "width": 3})",
                             R"({"x": "a", "y": 2, "width": 3, "height": 4, "maximized": false,
                                 "fullscreen": false})"}) {
        // The temporary stream closes at the end of this statement, so Read on the next line sees
        // the whole text.
        std::ofstream(file) << text;
        EXPECT_FALSE(WindowPlacement::Read(file)) << text;
    }
    // Write reports failure for a missing parent folder; it does not create one.
    EXPECT_FALSE(WindowPlacement{}.Write(dir / "no" / "such" / "window.json"));
}

TEST_F(WindowPlacementTest, ASavedFrameFitsTheScreensAttachedNow) {
    // The two screens stand side by side with different heights: `left` covers x from 0 to 1919
    // and `right` begins at 1920.
    const ScreenRect left{0, 0, 1920, 1050};
    const ScreenRect right{1920, 0, 1280, 1000};
    struct Row {
        const char* what;
        ScreenRect saved;
        std::vector<ScreenRect> displays;
        ScreenRect fitted;
    };
    // Centring halves the spare room: a 1000x700 frame on the 1920x1050 screen lands at
    // (1920-1000)/2 = 460 and (1050-700)/2 = 175. Pulling on moves only as far as needed: 1500
    // becomes 1920-800 = 1120, and -40 becomes 0. In the last row the right edge is
    // -2147483648+2147483647 = -1, which misses the screen, so the frame counts as off screen and
    // is centred after shrinking.
    const Row rows[] = {
        {"on screen: kept", {100, 80, 1280, 720}, {left, right}, {100, 80, 1280, 720}},
        {"on the second screen: stays there",
         {2000, 50, 1000, 700},
         {left, right},
         {2000, 50, 1000, 700}},
        {"the second screen unplugged: centred on the first",
         {2000, 50, 1000, 700},
         {left},
         {460, 175, 1000, 700}},
        {"hanging off the edge: pulled on", {1500, -40, 800, 600}, {left}, {1120, 0, 800, 600}},
        {"larger than its screen: shrunk", {0, 0, 3000, 2000}, {left}, {0, 0, 1920, 1050}},
        {"tiny: grown to the minimum",
         {10, 10, 20, 10},
         {left},
         {10, 10, WindowPlacement::kMinWidth, WindowPlacement::kMinHeight}},
        {"no screens known: kept", {5000, 5000, 800, 600}, {}, {5000, 5000, 800, 600}},
        // x + width past the 32-bit range (an edited window.json) was undefined behaviour.
        {"far edge past the 32-bit range: centred on the first",
         {2147483000, 2147483000, 1280, 720},
         {left},
         {320, 165, 1280, 720}},
        {"the widest, off the left edge: shrunk onto the screen",
         {100, 0, 2147483647, 720},
         {left},
         {0, 0, 1920, 720}},
        {"at the bottom of the range, the widest: shrunk and centred",
         {-2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647},
         {left},
         {0, 0, 1920, 1050}},
    };
    for (const Row& r : rows) {
        // Full screen is set in every row to show that FitTo changes the frame and passes this
        // flag through.
        const WindowPlacement saved{r.saved, false, true};
        const WindowPlacement fitted = saved.FitTo(r.displays);
        EXPECT_EQ(fitted.frame, r.fitted) << r.what;
        EXPECT_TRUE(fitted.fullscreen) << r.what;
    }
}

// SDL's window-less video driver keeps a window's frame and state like a real one.
class DriverlessWindow : public WindowPlacementTest {
protected:
    void SetUp() override {
        WindowPlacementTest::SetUp();
        // The hint must be set before the video subsystem starts, since SDL picks its driver at
        // that point.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            GTEST_SKIP() << "no video driver: " << SDL_GetError();
        }
    }
    void TearDown() override {
        // Tests destroy their windows themselves before this runs, because quitting video ends the
        // windows' subsystem.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        WindowPlacementTest::TearDown();
    }
    // The caller checks for null and destroys the window. The tests resize away from 1280x720, so
    // a restored frame cannot be mistaken for this starting size.
    static SDL_Window* Open() {
        return SDL_CreateWindow("t", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                SDL_WINDOW_RESIZABLE);
    }
};

TEST_F(DriverlessWindow, TheNextRunOpensWhereThisOneClosed) {
    const fs::path file = dir / "window.json";
    for (const bool fullscreen : {false, true}) {
        SCOPED_TRACE(fullscreen ? "full screen at quit" : "a window at quit");
        // Without this the second pass would begin from the first pass's placement, and the check
        // that nothing is written early would fail.
        fs::remove(file);
        SDL_Window* first = Open();
        ASSERT_NE(first, nullptr) << SDL_GetError();
        {
            // The inner scope ends the keeper before its window is destroyed.
            WindowPlacementKeeper keeper(first, file);
            SDL_SetWindowSize(first, 900, 600);
            SDL_SetWindowPosition(first, 30, 40);
            // Lets the keeper note the windowed frame while it is still visible; after the switch
            // SDL reports the screen's size instead.
            keeper.EndFrame();
            if (fullscreen) {
                ASSERT_EQ(SDL_SetWindowFullscreen(first, SDL_WINDOW_FULLSCREEN_DESKTOP), 0)
                    << SDL_GetError();
                // A frame seen in full screen must update the flag but leave the noted 30, 40,
                // 900x600 alone.
                keeper.EndFrame();
            }
            EXPECT_FALSE(fs::exists(file)) << "nothing is written before the game closes";
            keeper.Save();
        }
        SDL_DestroyWindow(first);
        // The frame kept is the window's own, not the full screen's.
        const auto saved = WindowPlacement::Read(file);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->fullscreen, fullscreen);
        EXPECT_EQ(saved->frame, (ScreenRect{30, 40, 900, 600}));

        SDL_Window* second = Open();
        ASSERT_NE(second, nullptr) << SDL_GetError();
        WindowPlacementKeeper again(second, file);
        // Checked before any EndFrame, so the constructor alone must have applied the saved state.
        // The desktop kind of full screen includes the SDL_WINDOW_FULLSCREEN bit, so this mask
        // matches it.
        EXPECT_EQ((SDL_GetWindowFlags(second) & SDL_WINDOW_FULLSCREEN) != 0, fullscreen);
        again.EndFrame();
        // Compared after fitting to the current screens, since the keeper may have to move a saved
        // frame that does not fit them.
        EXPECT_EQ(again.placement().frame, saved->FitTo(WindowPlacementKeeper::Displays()).frame);
        // Only a plain window can be measured directly: in full screen, SDL would give the size of
        // the screen.
        if (!fullscreen) {
            int x = 0, y = 0, w = 0, h = 0;
            SDL_GetWindowPosition(second, &x, &y);
            SDL_GetWindowSize(second, &w, &h);
            EXPECT_EQ((ScreenRect{x, y, w, h}), (ScreenRect{30, 40, 900, 600}));
        }
        SDL_DestroyWindow(second);
    }
}

TEST_F(DriverlessWindow, BackFromFullScreenTheWindowKeepsItsOwnFrame) {
    const fs::path file = dir / "window.json";
    SDL_Window* window = Open();
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        WindowPlacementKeeper keeper(window, file);
        SDL_SetWindowSize(window, 1000, 700);
        SDL_SetWindowPosition(window, 50, 20);
        // Records 50, 20, 1000x700 as the frame that everything below must come back to.
        keeper.EndFrame();
        ASSERT_EQ(SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP), 0);
        keeper.EndFrame();
        ASSERT_EQ(SDL_SetWindowFullscreen(window, 0), 0);
        // The window system still shows the screen's size for a moment, then says so late.
        SDL_SetWindowSize(window, 1280, 800);
        // This frame finds 1280x800 right after leaving full screen and must treat it as a
        // leftover, not as the player's choice.
        keeper.EndFrame();
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        EXPECT_EQ(w, 1000) << "put back to its frame";
        EXPECT_EQ(h, 700);
        // The wrong size comes a second time, so a single correction is not enough: the saved
        // frame must still be 1000x700.
        SDL_SetWindowSize(window, 1280, 800);
        keeper.EndFrame();
        keeper.Save();
        const auto saved = WindowPlacement::Read(file);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->frame, (ScreenRect{50, 20, 1000, 700}));
        EXPECT_FALSE(saved->fullscreen);
        // Once settled, the player's own resize is the frame.
        for (int f = 0; f < 40; ++f) {
            // These quiet frames must outlast the time in which the keeper undoes foreign sizes;
            // with too few, the 900x500 below would be reverted as well.
            keeper.EndFrame();
        }
        SDL_SetWindowSize(window, 900, 500);
        keeper.EndFrame();
        // One frame is enough for the new size to be taken over, without a Save.
        EXPECT_EQ(keeper.placement().frame.width, 900);
        EXPECT_EQ(keeper.placement().frame.height, 500);
    }
    SDL_DestroyWindow(window);
}

} // namespace
} // namespace gild::test
