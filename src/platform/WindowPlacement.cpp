#include "platform/WindowPlacement.h"

#include "engine/ContentFile.h"
#include "engine/Log.h"

#include <SDL.h>
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>

namespace gild {
namespace {

using nlohmann::json;

// Edges in 64 bits: a saved frame may sit anywhere in the 32-bit range, and its far edge
// (x + width) past it.
int64_t Right(const ScreenRect& r) {
    return int64_t{r.x} + r.width;
}

int64_t Bottom(const ScreenRect& r) {
    return int64_t{r.y} + r.height;
}

bool Overlaps(const ScreenRect& a, const ScreenRect& b) {
    return a.x < Right(b) && b.x < Right(a) && a.y < Bottom(b) && b.y < Bottom(a);
}

// How much of `a` lies on `b`, in square pixels.
long long Shared(const ScreenRect& a, const ScreenRect& b) {
    const long long w = std::min(Right(a), Right(b)) - std::max(a.x, b.x);
    const long long h = std::min(Bottom(a), Bottom(b)) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

} // namespace

std::optional<WindowPlacement> WindowPlacement::Read(const std::filesystem::path& file) {
    std::error_code missing;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, missing))) {
        return std::nullopt;
    }
    std::string why;
    const auto doc = ContentFile::ReadObject(file, why, ContentLimits{.maxBytes = 4096});
    if (!doc) {
        Log::Warn("window placement {}; the window opens as new", why);
        return std::nullopt;
    }
    try {
        const json& j = *doc;
        WindowPlacement p;
        // Whole numbers in the int range only: a float past it (1e28) would not convert.
        auto whole = [&j](const char* key) {
            return static_cast<int>(ContentFile::Int(j.at(key), key, INT32_MIN, INT32_MAX));
        };
        p.frame = {whole("x"), whole("y"), whole("width"), whole("height")};
        p.maximized = j.at("maximized").get<bool>();
        p.fullscreen = j.at("fullscreen").get<bool>();
        return p;
    } catch (const std::exception& e) {
        Log::Warn("window placement {} is not usable ({}); the window opens as new", file.string(),
                  e.what());
        return std::nullopt;
    }
}

bool WindowPlacement::Write(const std::filesystem::path& file) const {
    const json j = {{"x", frame.x},           {"y", frame.y},           {"width", frame.width},
                    {"height", frame.height}, {"maximized", maximized}, {"fullscreen", fullscreen}};
    const std::filesystem::path temp = file.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << j.dump() << "\n";
        // Flushing brings out a failed write while the old file is still untouched; the stream
        // then closes with this block, before the rename.
        if (!out.flush()) {
            Log::Warn("cannot write the window placement {}", temp.string());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        Log::Warn("cannot write the window placement {}: {}", file.string(), ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

WindowPlacement WindowPlacement::FitTo(const std::vector<ScreenRect>& displays) const {
    WindowPlacement p = *this;
    p.frame.width = std::max(p.frame.width, kMinWidth);
    p.frame.height = std::max(p.frame.height, kMinHeight);
    if (displays.empty()) {
        return p;
    }
    // The display the frame shows most on; the first when it shows on none.
    const ScreenRect* on = nullptr;
    for (const ScreenRect& d : displays) {
        // The strict comparison leaves a tie with the earlier display.
        if (Overlaps(p.frame, d) && (!on || Shared(p.frame, d) > Shared(p.frame, *on))) {
            on = &d;
        }
    }
    const bool lost = on == nullptr;
    const ScreenRect& d = lost ? displays.front() : *on;
    // Applied after the minimum size, so a display smaller than that minimum wins. It also keeps
    // the upper bounds of the clamps below from dropping under the lower ones: a 1280 wide frame
    // at x 1000 on a display spanning 0 to 1920 moves to 640.
    p.frame.width = std::min(p.frame.width, d.width);
    p.frame.height = std::min(p.frame.height, d.height);
    if (lost) {
        p.frame.x = d.x + (d.width - p.frame.width) / 2;
        p.frame.y = d.y + (d.height - p.frame.height) / 2;
    } else {
        // Pulled fully onto its display, so no edge (and no title bar) is out of reach.
        p.frame.x = std::clamp(p.frame.x, d.x, d.x + d.width - p.frame.width);
        p.frame.y = std::clamp(p.frame.y, d.y, d.y + d.height - p.frame.height);
    }
    return p;
}

WindowPlacementKeeper::WindowPlacementKeeper(SDL_Window* window, std::filesystem::path file)
    : window_(window), file_(std::move(file)) {
    if (!window_) {
        return;
    }
    Follow(); // a new window's frame, for when nothing was saved
    wasFullscreen_ = false;
    const auto saved = WindowPlacement::Read(file_);
    if (!saved) {
        return;
    }
    placement_ = saved->FitTo(Displays());
    const ScreenRect& f = placement_.frame;
    SDL_SetWindowSize(window_, f.width, f.height);
    SDL_SetWindowPosition(window_, f.x, f.y);
    if (placement_.maximized) {
        SDL_MaximizeWindow(window_);
    }
    if (placement_.fullscreen) {
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    Log::Info("window placed at {},{} {}x{}{}{}", f.x, f.y, f.width, f.height,
              placement_.maximized ? ", maximised" : "",
              placement_.fullscreen ? ", full screen" : "");
}

void WindowPlacementKeeper::Follow() {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    if (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) {
        return; // neither a frame nor a state worth coming back to
    }
    placement_.fullscreen = (flags & SDL_WINDOW_FULLSCREEN) != 0;
    placement_.maximized = (flags & SDL_WINDOW_MAXIMIZED) != 0;
    const bool leftFullscreen = wasFullscreen_ && !placement_.fullscreen;
    wasFullscreen_ = placement_.fullscreen;
    if (leftFullscreen && !placement_.maximized) {
        // Back to the frame it had: the size the window shows now may still be the screen's,
        // and the window system's late word on it is not taken either for a moment.
        const ScreenRect& f = placement_.frame;
        SDL_SetWindowSize(window_, f.width, f.height);
        SDL_SetWindowPosition(window_, f.x, f.y);
        settling_ = kSettleFrames;
        return;
    }
    if (settling_ > 0) {
        --settling_;
        return;
    }
    if (!placement_.fullscreen && !placement_.maximized) {
        ScreenRect& f = placement_.frame;
        SDL_GetWindowPosition(window_, &f.x, &f.y);
        SDL_GetWindowSize(window_, &f.width, &f.height);
    }
}

void WindowPlacementKeeper::EndFrame() {
    if (window_) {
        Follow();
    }
}

void WindowPlacementKeeper::Save() {
    if (!window_) {
        return;
    }
    Follow();
    placement_.Write(file_);
}

std::vector<ScreenRect> WindowPlacementKeeper::Displays() {
    std::vector<ScreenRect> out;
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect r;
        // Skips displays whose query fails or whose area is empty; FitTo could shrink a frame to
        // nothing on one.
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) {
            out.push_back({r.x, r.y, r.w, r.h});
        }
    }
    return out;
}

} // namespace gild
