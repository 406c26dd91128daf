// The casino's own screens beyond the hub: the fortune wheel resting (its lights running)
// and turning through a spin.

#include "ScreenBench.h"
#include "casino/FortuneWheel.h"

#include <benchmark/benchmark.h>

namespace {

using namespace gild;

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
