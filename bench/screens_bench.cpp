// The game's own screens drawn offscreen at 1280x720 as a player sees them: the home menu
// once its intro is over, the casino's game chooser, and the colour wheel resting and
// turning. Other subsystems add theirs in bench/screens_<subsystem>.cpp (RunScreen).

#include "ScreenBench.h"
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

void BM_HomeMenu(benchmark::State& state) {
    RunScreen(state, "Home", 9.0, {}, RewardsTaken); // past the intro and the splash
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
