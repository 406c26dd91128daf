// The game's own screens drawn offscreen at 1280x720 as a player sees them: the home menu
// once its intro is over, the casino's game chooser, and the colour wheel resting and
// turning. Update and render together; `render_ms` is the last frame's drawing.

#include "BenchRuntime.h"
#include "app/GameRuntime.h"
#include "app/PlayCommands.h"
#include "casino/GameManager.h"
#include "casino/Spinner.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Presentation.h"
#include "platform/Prefs.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <functional>

namespace {

using namespace gild;

constexpr double kFrame = 1.0 / 60;

/// Opens `scene`, runs `settle` seconds of frames, calls `prepare`, then times frames.
void RunScreen(benchmark::State& state, const char* scene, double settle,
               const std::function<void(Engine&)>& prepare = {}) {
    auto rt = OpenBenchRuntime(state, "gild-screens-bench");
    if (!rt) {
        return;
    }
    Prefs::SetInt("Login", 1);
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

void BM_HomeMenu(benchmark::State& state) {
    RunScreen(state, "Home", 9.0); // past the intro and the splash
}
BENCHMARK(BM_HomeMenu)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CasinoChooser(benchmark::State& state) {
    RunScreen(state, "Casino", 0.5);
}
BENCHMARK(BM_CasinoChooser)->Unit(benchmark::kMillisecond)->UseRealTime();

void OpenWheel(Engine&) {
    GameManager::instance->SelectGame(0);
}

void BM_ColourWheelResting(benchmark::State& state) {
    RunScreen(state, "Casino", 0.5, OpenWheel);
}
BENCHMARK(BM_ColourWheelResting)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ColourWheelTurning(benchmark::State& state) {
    RunScreen(state, "Casino", 0.5, [](Engine& e) {
        OpenWheel(e);
        e.RunFrame(kFrame);
        NodeAtPath(e, "WheelWorld/Wheel")->Get<Spinner>()->SpinFunc();
    });
}
// A spin lasts far longer than the timed frames, so every timed frame turns the wheel.
BENCHMARK(BM_ColourWheelTurning)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(600);

} // namespace

BENCHMARK_MAIN();
