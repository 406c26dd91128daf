// Balloon pop drawn offscreen at 1280x720: the sky with balloons climbing and popping, the
// result panel, and a crowded sky of 50 balloons (their bodies and the spikes' trigger).

#include "ScreenBench.h"
#include "arcade/BaloonController.h"
#include "arcade/Boundary.h"
#include "arcade/ScoreText.h"
#include "arcade/Spawn.h"
#include "engine/Engine.h"
#include "engine/Node.h"

#include <benchmark/benchmark.h>

namespace {

using namespace gild;

Spawn* Spawner() {
    return FindByName("Spawn")->Get<Spawn>();
}

// Spawning on, the spikes off (the game goes on), a few balloons on their way up.
void Play(Engine&) {
    FindByName("Boundary")->Get<Boundary>()->SetEnabled(false);
    FindByName("Canvas/Info")->SetActive(false);
    Spawner()->SetEnabled(true);
    ScoreText::ScoreUpdate = 12;
    for (int i = 0; i < 4; ++i) {
        Spawner()->SpawnBasket();
        Spawner()->temp->localPosition = {-6.0f + 4.0f * static_cast<float>(i),
                                          -3.5f + 2.0f * static_cast<float>(i), 0};
    }
}

void BM_BalloonPlaying(benchmark::State& state) {
    RunScreen(state, "Balloon", 0.5, Play);
}
BENCHMARK(BM_BalloonPlaying)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);

void GameOver(Engine& engine) {
    Spawner()->SetEnabled(true);
    ScoreText::ScoreUpdate = 37;
    Spawner()->SpawnBasket();
    Spawner()->temp->localPosition = {0, 4.5f, 0};
    for (int i = 0; i < 30; ++i) {
        engine.RunFrame(kFrame);
    }
}

void BM_BalloonResult(benchmark::State& state) {
    RunScreen(state, "Balloon", 0.5, GameOver);
}
BENCHMARK(BM_BalloonResult)->Unit(benchmark::kMillisecond)->UseRealTime();

void Crowd(Engine&) {
    FindByName("Boundary")->Get<Boundary>()->SetEnabled(false);
    FindByName("Canvas/Info")->SetActive(false);
    for (int i = 0; i < 50; ++i) {
        Spawner()->SpawnBasket();
        Spawner()->temp->localPosition = {-8.0f + 0.33f * static_cast<float>(i),
                                          -4.5f + 0.1f * static_cast<float>(i % 10), 0};
    }
}

// 50 balloons alive for the whole run (they live 6 s; 300 frames are 5 s).
void BM_BalloonCrowd50(benchmark::State& state) {
    RunScreen(state, "Balloon", 0.5, Crowd);
}
BENCHMARK(BM_BalloonCrowd50)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);

} // namespace
