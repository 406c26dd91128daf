#pragma once
// Timing a real screen of the game: open the scene headless, let it settle, then time
// whole frames (update and render together). `render_ms` is the last frame's drawing.

#include "BenchRuntime.h"
#include "app/GameRuntime.h"
#include "engine/Engine.h"
#include "engine/Presentation.h"
#include "platform/Prefs.h"

#include <benchmark/benchmark.h>
#include <functional>

namespace gild {

inline constexpr double kFrame = 1.0 / 60;

/// Stores what a player has done by now, before the scene is built (saved keys).
using SavedState = std::function<void()>;

/// The daily bonus strip finished and every weekday's login gold taken, so the home
/// screen shows its menu rather than the rewards' pop-ups.
inline void RewardsTaken() {
    Prefs::SetInt("firsttime", 1);
    Prefs::SetInt("LastClaimedDay", 6);
    Prefs::SetInt("DayClaimed_6", 1);
    for (const char* day : {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}) {
        Prefs::SetInt(day, 1);
    }
}

/// Opens `scene` (after `saved` stored its keys), runs `settle` seconds of frames, calls
/// `prepare`, then times frames.
inline void RunScreen(benchmark::State& state, const char* scene, double settle,
                      const std::function<void(Engine&)>& prepare = {},
                      const SavedState& saved = {}) {
    auto rt = OpenBenchRuntime(state, "gild-screens-bench");
    if (!rt) {
        return;
    }
    Prefs::SetInt("Login", 1);
    if (saved) {
        saved();
    }
    rt->StartScene(*rt->engine().registry().Resolve(scene));
    for (double t = 0; t < settle; t += kFrame) {
        rt->engine().RunFrame(kFrame);
    }
    if (prepare) {
        prepare(rt->engine());
        rt->engine().RunFrame(kFrame);
    }
    for (auto _ : state) {
        rt->engine().RunFrame(kFrame);
    }
    state.counters["render_ms"] = rt->presentation().renderer().lastRenderSeconds() * 1000;
}

} // namespace gild
