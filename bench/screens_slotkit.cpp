// The kit's screens as a player sees them: the slot screens with their reels turning (the
// classic 5x3 machine and the second, 5x4 one), the kit lobby.

#include "ScreenBench.h"
#include "slotkit/SlotGame.h"

#include <benchmark/benchmark.h>

namespace {

using namespace gild;

// Starts a spin whose reels never run out their distance: every timed frame turns them.
void SpinForever(Engine&) {
    Vexa::SlotGame* game = Vexa::SlotGame::instance;
    game->MinimumRotateDistance = 1e12f;
    game->Spin();
}

void BM_KitSlotSpinning(benchmark::State& state) {
    RunScreen(state, "SlotGame", 0.5, SpinForever);
}
BENCHMARK(BM_KitSlotSpinning)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(600);

void BM_KitSceneSpinning(benchmark::State& state) {
    RunScreen(state, "scene", 0.5, SpinForever);
}
BENCHMARK(BM_KitSceneSpinning)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(600);

void BM_KitSlotResting(benchmark::State& state) {
    RunScreen(state, "SlotGame", 0.5);
}
BENCHMARK(BM_KitSlotResting)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_KitLobby(benchmark::State& state) {
    RunScreen(state, "Lobby", 0.5);
}
BENCHMARK(BM_KitLobby)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
