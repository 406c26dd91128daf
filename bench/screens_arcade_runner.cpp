// The obstacle runner's screens: its menu, a run with obstacles, coins and the skyline
// moving, and the physics step of a run with 50 obstacles alive.

#include "ScreenBench.h"
#include "arcade/GenerateObs.h"
#include "engine/Node.h"
#include "engine/physics2d/Physics2D.h"

#include <benchmark/benchmark.h>

namespace {

using namespace gild;

void BM_RunnerMenu(benchmark::State& state) {
    RunScreen(state, "MainMenu", 0.5);
}
BENCHMARK(BM_RunnerMenu)->Unit(benchmark::kMillisecond)->UseRealTime();

// The runner steps aside so the run goes on for as long as the benchmark times it.
void KeepRunning(Engine&) {
    if (Node* runner = FindByName("Runner")) {
        runner->Destroy();
    }
}

void BM_RunnerRun(benchmark::State& state) {
    RunScreen(state, "Game", 3.0, KeepRunning);
}
BENCHMARK(BM_RunnerRun)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RunnerPhysicsStep50Obstacles(benchmark::State& state) {
    auto rt = OpenBenchRuntime(state, "gild-runner-bench");
    if (!rt) {
        return;
    }
    Engine& e = rt->engine();
    rt->StartScene(*e.registry().Resolve("Game"));
    e.RunFrame(kFrame);
    GenerateObs* obs = FindObject<GenerateObs>();
    // 50 obstacles (each a body with a block and a coin) spread along the road, and the
    // runner on it.
    for (int i = 0; i < 50; ++i) {
        Node* n = obs->obs[static_cast<size_t>(i % 4)](e);
        n->localPosition.x = -8.0f + 0.4f * static_cast<float>(i);
    }
    e.RunFrame(kFrame);
    Physics2D& world = Physics2D::Of(e);
    for (auto _ : state) {
        world.StepWorld(0.02f);
    }
    state.counters["objects"] = 50;
}
BENCHMARK(BM_RunnerPhysicsStep50Obstacles)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
