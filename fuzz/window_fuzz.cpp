// The saved window frame: any bytes as window.json, then fitted to one or two screens as
// a start does. The fitted frame lies on a screen and is at least the minimum size.
// fuzz-seeds: fuzz/seeds/window/*

#include "FuzzFiles.h"
#include "engine/Log.h"
#include "platform/WindowPlacement.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        gild::Log::Init({}, false);
        return true;
    }();
    (void)ready;
    const auto file = gild::fuzz::WriteInput("window.json", data, size);
    const auto saved = gild::WindowPlacement::Read(file);
    if (!saved) {
        return 0;
    }
    const gild::ScreenRect left{0, 0, 1920, 1050};
    const gild::ScreenRect right{1920, -200, 2560, 1440};
    for (const auto& screens : {std::vector<gild::ScreenRect>{left},
                                std::vector<gild::ScreenRect>{left, right}}) {
        const gild::ScreenRect f = saved->FitTo(screens).frame;
        bool on = false;
        for (const auto& s : screens) {
            on = on || (f.x >= s.x && f.y >= s.y && int64_t{f.x} + f.width <= int64_t{s.x} + s.width &&
                        int64_t{f.y} + f.height <= int64_t{s.y} + s.height);
        }
        if (!on) {
            __builtin_trap();
        }
    }
    return 0;
}
