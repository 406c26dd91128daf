// The themed slot screens as a player sees them: each machine resting, and with its five
// reels turning (the reels are given a spin long enough to last through every timed
// frame).

#include "ScreenBench.h"
#include "themedslots/SlotGameManager.h"
#include "themedslots/SpriteMoving.h"

#include <benchmark/benchmark.h>

namespace {

using namespace gild;

void TurnLineSlot(Engine&) {
    SlotGameManager& m = *SlotGameManager::instance;
    SlotGameManager::amountN = 1e6f;
    for (SpriteMoving* r : m.sp) {
        r->Min = 5000;
        r->Max = 5001;
    }
    m.SpinControl();
}

void BM_LineSlotResting(benchmark::State& state) {
    RunScreen(state, "LineSlot", 0.5);
}
BENCHMARK(BM_LineSlotResting)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LineSlotTurning(benchmark::State& state) {
    RunScreen(state, "LineSlot", 0.5, TurnLineSlot);
}
BENCHMARK(BM_LineSlotTurning)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(600);

void BM_PharaohsGoldTurning(benchmark::State& state) {
    RunScreen(state, "PharaohsGold", 0.5, TurnLineSlot);
}
BENCHMARK(BM_PharaohsGoldTurning)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(600);

} // namespace
