// The game's own screens drawn offscreen at 1280x720 as a player sees them: the home
// menu's intro and its splash of light, the menu once both are over, the casino's game
// chooser, and the colour wheel resting and turning. Other subsystems add theirs in
// bench/screens_<subsystem>.cpp (RunScreen).

#include "ScreenBench.h"
#include "app/PlayCommands.h"
#include "casino/GameManager.h"
#include "casino/Spinner.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Presentation.h"
#include "platform/Prefs.h"
#include "shell/NewMenuManager.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <functional>

namespace {

using namespace gild;

// The intro plays on the first visit of a run: from its start to its fade (about 4.4 s).
void BM_HomeIntro(benchmark::State& state) {
    NewMenuManager::firsttime = 0;
    RunScreen(state, "Home", 0.4);
}
BENCHMARK(BM_HomeIntro)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(240);

// The splash of light as the menu comes up (5 s in, for 2.8 s).
void BM_HomeSplash(benchmark::State& state) {
    NewMenuManager::firsttime = 0;
    RunScreen(state, "Home", 5.05);
}
BENCHMARK(BM_HomeSplash)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(160);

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
