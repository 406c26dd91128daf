// The casino's own screens beyond the hub's chooser: the dice table (the 3D view) resting
// and rolling, and the fortune wheel resting (its lights running) and turning.

#include "ScreenBench.h"
#include "casino/FortuneWheel.h"
#include "casino/Game3Spinner.h"
#include "casino/GameManager.h"

#include <benchmark/benchmark.h>

namespace {

using namespace gild;

void OpenDice(Engine&) {
    GameManager::instance->SelectGame(2);
}

void BM_DiceTableResting(benchmark::State& state) {
    RunScreen(state, "Casino", 0.5, OpenDice);
}
BENCHMARK(BM_DiceTableResting)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DiceTableRolling(benchmark::State& state) {
    RunScreen(state, "Casino", 0.5, [](Engine& e) {
        OpenDice(e);
        e.RunFrame(kFrame);
        Game3Spinner::instance->Big();
        Game3Spinner::instance->Roll();
    });
}
// A roll (shake, drop, read, result) lasts about 10 s: the timed frames stay inside it.
BENCHMARK(BM_DiceTableRolling)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(500);

void BM_FortuneWheelResting(benchmark::State& state) {
    RunScreen(state, "FortuneWheel", 0.5);
}
BENCHMARK(BM_FortuneWheelResting)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FortuneWheelTurning(benchmark::State& state) {
    RunScreen(state, "FortuneWheel", 0.5, [](Engine&) {
        if (Vorantis::FortuneWheel* wheel = Vorantis::FortuneWheel::_instance) {
            wheel->onClickSpinNow();
        }
    });
}
// A spin lasts 6 s: the timed frames stay inside it.
BENCHMARK(BM_FortuneWheelTurning)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);

} // namespace
