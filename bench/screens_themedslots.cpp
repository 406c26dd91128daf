// The themed slot screens as a player sees them: each machine resting, and with its five
// reels turning (the reels are given a spin long enough to last through every timed
// frame).

#include "ScreenBench.h"
#include "themedslots/SlotGameManager.h"
#include "themedslots/SpriteMoving.h"
#include "themedslots/SpriteMovingMini.h"
#include "themedslots/ZombieGameManager.h"
#include "themedslots/ZombieMiniManager.h"

#include <benchmark/benchmark.h>

namespace {

using namespace gild;

// Times whole frames of the themed machines through RunScreen, which opens the scene, settles it
// for half a second and then calls the Turn function, if one is given. Each Turn function reaches
// its manager through a static instance that it dereferences unchecked, so the scene must have set
// it by then. It stores the spin's settings first and calls SpinControl last. RunScreen runs one
// more frame before timing starts.
void TurnLineSlot(Engine&) {
    SlotGameManager& m = *SlotGameManager::instance;
    SlotGameManager::amountN = 1000000;
    for (SpriteMoving* r : m.sp) {
        // Both limits are replaced on every reel, as setting Min alone would leave Max at the
        // scene's own value.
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
// The count is fixed because the spin is finite: 600 frames of 1/60 s are 10 s of game time.
BENCHMARK(BM_LineSlotTurning)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(600);

void BM_PharaohsGoldTurning(benchmark::State& state) {
    RunScreen(state, "PharaohsGold", 0.5, TurnLineSlot);
}
BENCHMARK(BM_PharaohsGoldTurning)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(600);

void BM_DragonPearlTurning(benchmark::State& state) {
    RunScreen(state, "DragonPearl", 0.5, TurnLineSlot);
}
BENCHMARK(BM_DragonPearlTurning)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(600);

void TurnZombieSlot(Engine&) {
    ZombieGameManager& m = *ZombieGameManager::instance;
    // A static, so the value is not tied to this runtime and can carry over into a later benchmark
    // in the same process.
    ZombieGameManager::amount = 1000000;
    for (SpriteMoving* r : m.sp) {
        r->Min = 5000;
        r->Max = 5001;
    }
    m.SpinControl();
}

void BM_ZombieSlotTurning(benchmark::State& state) {
    RunScreen(state, "ZombieSlot", 0.5, TurnZombieSlot);
}
BENCHMARK(BM_ZombieSlotTurning)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(600);

// Shared by ZombieMini and DigitMini, so both scenes must provide a ZombieMiniManager; the length
// is one static value here, not limits per reel.
void TurnPatternGame(Engine&) {
    ZombieMiniManager::RandomValue = 5000;
    ZombieMiniManager::instance->SpinControl();
}

void BM_ZombieMiniTurning(benchmark::State& state) {
    RunScreen(state, "ZombieMini", 0.5, TurnPatternGame);
}
BENCHMARK(BM_ZombieMiniTurning)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(600);

void BM_DigitMiniTurning(benchmark::State& state) {
    RunScreen(state, "DigitMini", 0.5, TurnPatternGame);
}
BENCHMARK(BM_DigitMiniTurning)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(600);

void BM_CardPairs(benchmark::State& state) {
    RunScreen(state, "Bella Mini", 0.5);
}
BENCHMARK(BM_CardPairs)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CardPairsAlice(benchmark::State& state) {
    RunScreen(state, "Alice", 0.5);
}
BENCHMARK(BM_CardPairsAlice)->Unit(benchmark::kMillisecond)->UseRealTime();

// No prepare step is passed, so any motion timed here comes from the scene itself.
void BM_PinataSwinging(benchmark::State& state) {
    RunScreen(state, "Pinata", 0.5);
}
BENCHMARK(BM_PinataSwinging)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
