// The engine's own cost per frame: ticking behaviours and keeping delayed calls.

#include "engine/Engine.h"
#include "engine/Log.h"

#include <benchmark/benchmark.h>

namespace {

using namespace gild;

class Spinner : public Behaviour {
public:
    float angle = 0;
    void OnFrame() override { angle += 1.0f; }
};

class Idle : public Behaviour {
public:
    void Tick() {}
};

// A frame of 1,000 nodes, each with one behaviour that does a trivial amount of work:
// what is measured is the engine's overhead around the hooks.
void BM_FrameWith1000Behaviours(benchmark::State& state) {
    Log::Init({}, false);
    Engine engine(EngineDef{.seed = 1});
    for (int i = 0; i < 1000; ++i) {
        engine.CreateNode("n" + std::to_string(i))->Add<Spinner>();
    }
    engine.RunFrame(1.0 / 60.0);
    for (auto _ : state) {
        engine.RunFrame(1.0 / 60.0);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameWith1000Behaviours)->Unit(benchmark::kMicrosecond);

// A frame while 10,000 delayed calls wait (none due), and the cost of scheduling them.
void BM_FrameWith10000PendingCalls(benchmark::State& state) {
    Log::Init({}, false);
    Engine engine(EngineDef{.seed = 1});
    std::vector<Idle*> owners;
    for (int i = 0; i < 100; ++i) {
        owners.push_back(engine.CreateNode("o" + std::to_string(i))->Add<Idle>());
    }
    for (int i = 0; i < 10000; ++i) {
        owners[static_cast<size_t>(i % 100)]->CallLater(&Idle::Tick, 1e6f + static_cast<float>(i));
    }
    for (auto _ : state) {
        engine.RunFrame(1.0 / 60.0);
    }
    state.counters["pending"] = static_cast<double>(engine.scheduler().pending());
}
BENCHMARK(BM_FrameWith10000PendingCalls)->Unit(benchmark::kMicrosecond);

void BM_Schedule10000Calls(benchmark::State& state) {
    Log::Init({}, false);
    Engine engine(EngineDef{.seed = 1});
    Idle* owner = engine.CreateNode("o")->Add<Idle>();
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            owner->CallLater(&Idle::Tick, 0.001f * static_cast<float>(i % 97));
        }
        engine.RunFrame(1.0); // runs them all (the frame is capped at 1/3 s: 3 frames)
        engine.RunFrame(1.0);
    }
}
BENCHMARK(BM_Schedule10000Calls)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
