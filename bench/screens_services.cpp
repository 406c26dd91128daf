// The services' screens over the home menu: the house-ad banner, a full-screen house ad
// and the rating dialog (each started from the launch scene, as in the game).

#include "ScreenBench.h"
#include "economy/AdManager.h"
#include "economy/RateApp.h"
#include "engine/Engine.h"
#include "engine/Node.h"

#include <benchmark/benchmark.h>

namespace {

using namespace gild;

// Past the launch screen, the intro and the splash, with the banner loaded.
constexpr double kSettle = 12.5;

void BM_HomeWithBanner(benchmark::State& state) {
    RunScreen(state, "Launch", kSettle);
}
BENCHMARK(BM_HomeWithBanner)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HouseInterstitial(benchmark::State& state) {
    RunScreen(state, "Launch", kSettle, [](Engine&) {
        if (AdManager* ads = AdManager::Instance) {
            ads->timer = 100;
            ads->ShowInterstitialAd();
        }
    });
}
BENCHMARK(BM_HouseInterstitial)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RatingDialog(benchmark::State& state) {
    RunScreen(state, "Launch", kSettle, [](Engine& engine) {
        if (RateApp* rate = FindObject<RateApp>()) {
            rate->StartLaunchReview();
        }
        for (int i = 0; i < 3; ++i) {
            engine.RunFrame(kFrame); // the review information arrives a frame later
        }
    });
}
BENCHMARK(BM_RatingDialog)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
