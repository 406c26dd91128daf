// The cost of drawing the dice scene of the 3D view (two dice tumbling, the cup, the felt
// table with its rim, ground shadows) offscreen at 1280x720 by the software renderer: one
// Render of the whole frame, the clear and the world pass included.

#include "DiceScene.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Presentation.h"

#include <benchmark/benchmark.h>

namespace {

using namespace gild;

void BM_RenderDiceScene(benchmark::State& state) {
    Log::Init({}, false);
    Engine engine(EngineDef{.seed = 1});
    Presentation presentation(engine, RendererDef{.headless = true});
    const test::DiceScene scene = test::BuildDiceScene(engine);
    engine.RunFrame(1.0 / 60);
    Renderer& renderer = presentation.renderer();
    float turn = 0;
    for (auto _ : state) {
        // The dice tumble a little every frame, so the faces sort anew.
        turn += 3;
        scene.dice[0]->localRotation = Quat::Euler(turn, 28 + turn * 0.5f, -90);
        scene.dice[1]->localRotation = Quat::Euler(-90 + turn * 0.7f, -17, turn);
        renderer.Render();
    }
}
BENCHMARK(BM_RenderDiceScene)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
