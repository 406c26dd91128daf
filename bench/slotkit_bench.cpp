// Spins per second of the kit's slot math: GetDeck + CheckSpinWin on the classic machine,
// the way the simulation plays them (free spins counted as spins), on one thread and on
// every thread, each thread with its own engine and sources.

#include <engine/GameData.h>
#include <slotkit/SlotConfigLoader.h>
#include <slotkit/SlotEngine.h>

#include <benchmark/benchmark.h>
#include <thread>
#include <vector>

namespace {

Vexa::SlotEngine ClassicMachine(uint32_t seed) {
    Vexa::SlotEngine engine;
    Vexa::LoadSlotConfig(gild::GameData::Content("slotkit/classic.json").string(), engine,
                         [](const std::string&) { return true; });
    engine.SeedSources(seed);
    return engine;
}

Vexa::GameResult PlayRecord(const Vexa::SlotEngine& engine) {
    Vexa::GameResult result;
    result.Line = static_cast<int32_t>(engine.Lines.size());
    result.RealBet = engine.BetTable[0];
    return result;
}

void BM_GetDeck(benchmark::State& state) {
    Vexa::SlotEngine engine = ClassicMachine(1);
    std::vector<int32_t> deck(static_cast<size_t>(engine.ReelCount * engine.RowCount));
    for (auto _ : state) {
        engine.GetDeck(deck);
        benchmark::DoNotOptimize(deck.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetDeck);

void BM_CheckSpinWin(benchmark::State& state) {
    Vexa::SlotEngine engine = ClassicMachine(2);
    const size_t cells = static_cast<size_t>(engine.ReelCount * engine.RowCount);
    std::vector<int32_t> decks(cells * 4096);
    for (size_t d = 0; d < 4096; ++d) {
        engine.GetDeck(std::span(decks).subspan(d * cells, cells));
    }
    Vexa::GameResult result = PlayRecord(engine);
    std::vector<int32_t> deck(cells);
    size_t d = 0;
    for (auto _ : state) {
        std::copy_n(decks.begin() + static_cast<std::ptrdiff_t>(d * cells), cells, deck.begin());
        d = (d + 1) & 4095;
        result.Spin();
        engine.CheckSpinWin(deck, result);
        benchmark::DoNotOptimize(result.SpinWin);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CheckSpinWin);

// One spin of play: GetDeck + CheckSpinWin; with several threads every thread has its own
// engine (the threads share nothing).
void BM_Spin(benchmark::State& state) {
    Vexa::SlotEngine engine = ClassicMachine(100u + static_cast<uint32_t>(state.thread_index()));
    Vexa::GameResult result = PlayRecord(engine);
    std::vector<int32_t> deck(static_cast<size_t>(engine.ReelCount * engine.RowCount));
    for (auto _ : state) {
        result.Spin();
        engine.GetDeck(deck);
        engine.CheckSpinWin(deck, result);
        benchmark::DoNotOptimize(result.SpinWin);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Spin)->UseRealTime();
BENCHMARK(BM_Spin)->UseRealTime()->Threads(
    static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));

} // namespace

BENCHMARK_MAIN();
