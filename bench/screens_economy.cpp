// The economy's and the slot lobby's screens as a player sees them: the coin shop, the town
// (all four buildings earning, with and without the away panel), the daily bonus and the
// weekly gold over the home screen, the slot lobby and the loading screen.

#include "ScreenBench.h"
#include "app/PlayCommands.h"
#include "economy/DailyReward.h"
#include "economy/TownManager.h"
#include "engine/Node.h"

namespace {

using namespace gild;

void BM_CoinShop(benchmark::State& state) {
    RunScreen(state, "CoinShop", 0.5);
}
BENCHMARK(BM_CoinShop)->Unit(benchmark::kMillisecond)->UseRealTime();

void FullTown() {
    TownManager::newSession = 0;
    Prefs::SetInt("Panels", 4);
    Prefs::SetInt("Credit", 12000000);
}

void BM_TownAwayPanel(benchmark::State& state) {
    RunScreen(state, "Town", 1.5, {}, FullTown);
}
BENCHMARK(BM_TownAwayPanel)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every building earning and blinking its label each second.
void BM_TownEarning(benchmark::State& state) {
    RunScreen(
        state, "Town", 1.5,
        [](Engine& e) { NodeAtPath(e, "TownManager")->Get<TownManager>()->CollectAwayCoins(); },
        FullTown);
}
BENCHMARK(BM_TownEarning)->Unit(benchmark::kMillisecond)->UseRealTime();

// A first visit: the day strip opens over the menu with its turning glow.
void BM_DailyBonus(benchmark::State& state) {
    RunScreen(state, "Home", 9.0,
              [](Engine& e) { NodeAtPath(e, "DailyRewards")->Get<DailyReward>()->claimbutton(); });
}
BENCHMARK(BM_DailyBonus)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WeeklyGold(benchmark::State& state) {
    RunScreen(state, "Home", 9.0);
}
BENCHMARK(BM_WeeklyGold)->Unit(benchmark::kMillisecond)->UseRealTime();

// The lobby with its meter filling, the banner typing and the wheel turning.
void BM_SlotLobby(benchmark::State& state) {
    RunScreen(state, "SlotLobby", 1.5, {}, [] {
        Prefs::SetInt("welcome", 1);
        Prefs::SetInt("Level", 12);
    });
}
BENCHMARK(BM_SlotLobby)->Unit(benchmark::kMillisecond)->UseRealTime();

// It opens home after about a second, so only its first half second is timed.
void BM_LoadingScreen(benchmark::State& state) {
    RunScreen(state, "Loading", 0.2);
}
BENCHMARK(BM_LoadingScreen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);

} // namespace
