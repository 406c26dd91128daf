#pragma once
// WindowPlacement: where the game's window was and how big, so the next run opens it the
// same way. Kept in the data directory as window.json (a machine's screen layout is not
// part of the player's saved game):
//
//   {"x": 120, "y": 80, "width": 1600, "height": 900, "maximized": false, "fullscreen": false}
//
// x, y, width and height are the window's normal (not full-screen, not maximised) frame in
// screen pixels; a window that is full screen or maximised when the game quits comes back
// so, and returns to that frame when the player leaves full screen. The window system
// takes a moment to size a window back from full screen: the size it shows meanwhile (the
// screen's) is never taken for the frame.
//
// WindowPlacementKeeper follows a window frame by frame and writes the file when the game
// closes. Nothing is read or written for a game without a window (headless).

#include "engine/EngineSystem.h"
#include "engine/render/Renderer.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct SDL_Window;

namespace gild {

struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ScreenRect&) const = default;
};

struct WindowPlacement {
    ScreenRect frame{0, 0, 1280, 720};
    bool maximized = false;
    bool fullscreen = false;

    /// Smaller saved frames grow to this: the smallest window the renderer allows.
    static constexpr int kMinWidth = Renderer::kMinWindowWidth;
    static constexpr int kMinHeight = Renderer::kMinWindowHeight;

    bool operator==(const WindowPlacement&) const = default;

    /// The placement saved in `file`; none when there is no file. A file that cannot be
    /// parsed or lacks a value logs one warning and gives none (the window opens as new).
    static std::optional<WindowPlacement> Read(const std::filesystem::path& file);
    /// Writes the file whole (through a temporary file, so a crash never leaves half of
    /// one). False, with a log line, when it cannot be written.
    bool Write(const std::filesystem::path& file) const;

    /// This placement made to fit the screens now attached (`displays`: each one's usable
    /// area): a frame larger than the display it is on shrinks to it, one smaller than the
    /// minimum grows, and one that shows on no display (a screen was unplugged) is centred
    /// on the first. With no displays known the placement is kept.
    WindowPlacement FitTo(const std::vector<ScreenRect>& displays) const;
};

/// Applies the saved placement to a window as it opens, follows the window while the game
/// runs, and saves the placement on Save (the runtime calls it before the window closes).
class WindowPlacementKeeper : public EngineSystem {
public:
    /// `file` is <data directory>/window.json. Moves `window` to the saved placement now.
    WindowPlacementKeeper(SDL_Window* window, std::filesystem::path file);

    void EndFrame() override;
    /// Writes the file with the window's placement as it is now.
    void Save();

    /// What Save would write.
    const WindowPlacement& placement() const { return placement_; }

    /// The usable area of every display attached now.
    static std::vector<ScreenRect> Displays();

private:
    void Follow();

    SDL_Window* window_;
    static constexpr int kSettleFrames = 30;
    bool wasFullscreen_ = false;
    int settling_ = 0; // frames left in which the window's size is not taken
    std::filesystem::path file_;
    WindowPlacement placement_;
};

} // namespace gild
