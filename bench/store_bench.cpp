// What the preference store costs the frame: a 20-key frame commit, a key read, and the
// per-frame wait over 10,000 frames with the background checkpoints they trigger.

#include <engine/Log.h>
#include <platform/SqlitePrefStore.h>

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kKeysPerFrame = 20;

// A fresh data directory for one benchmark run, removed afterwards.
class BenchDir {
public:
    BenchDir() {
        // mkdtemp overwrites the X's in place with a unique suffix, so it needs a writable buffer,
        // and templ holds the real path afterwards. On failure path_ stays empty.
        std::string templ = (fs::temp_directory_path() / "gild-bench-XXXXXX").string();
        path_ = mkdtemp(templ.data()) != nullptr ? fs::path(templ) : fs::path();
    }
    ~BenchDir() {
        // The error_code overload reports a failed removal here instead of throwing out of the
        // destructor; the result is dropped.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

const std::array<std::string, kKeysPerFrame>& FrameKeys() {
    // Built on the first call and then returned by reference, so later frames spend no timed work
    // on making strings.
    static const auto keys = [] {
        std::array<std::string, kKeysPerFrame> k;
        for (int i = 0; i < kKeysPerFrame; ++i) {
            k[i] = "LevelBar" + std::to_string(i);
        }
        return k;
    }();
    return keys;
}

// One frame's work on the store: 20 keys written, then the frame-end commit.
double TimedFrame(gild::SqlitePrefStore& store, int32_t n) {
    // The span covers the writes and the commit together. Callers pass a higher n each frame, so
    // every key really changes value.
    const auto start = Clock::now();
    for (const std::string& key : FrameKeys()) {
        store.SetInt(key, n);
    }
    store.CommitFrame();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Adds p50/p99/max counters (microseconds) for the recorded samples.
void ReportPercentiles(benchmark::State& state, std::vector<double> us) {
    // With no samples, size() - 1 would wrap round and back() would have no element to return.
    if (us.empty()) {
        return;
    }
    std::sort(us.begin(), us.end());
    // The rank is cut down to a whole index, without interpolation: for 10,000 samples p99 is 0.99
    // * 9999 = 9899.01, so element 9899.
    auto at = [&us](double q) { return us[static_cast<size_t>(q * (us.size() - 1))]; };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = us.back();
}

void BM_FrameCommit20Keys(benchmark::State& state) {
    gild::Log::Init({}, false);
    // Declared before the store so that it is destroyed after it: the store closes before its
    // directory is removed.
    BenchDir dir;
    gild::SqlitePrefStore store(gild::SqlitePrefStoreDef{.dataDir = dir.Path()});
    std::vector<double> samples;
    int32_t n = 0;
    for (auto _ : state) {
        const double us = TimedFrame(store, ++n);
        // Manual time is given in seconds, so 250 us becomes 0.00025. Recording the sample stays
        // outside the reported time.
        state.SetIterationTime(us / 1e6);
        samples.push_back(us);
    }
    ReportPercentiles(state, std::move(samples));
    state.counters["writing"] = store.IsWriting() ? 1 : 0;
}
BENCHMARK(BM_FrameCommit20Keys)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_KeyRead(benchmark::State& state) {
    gild::Log::Init({}, false);
    BenchDir dir;
    gild::SqlitePrefStore store(gild::SqlitePrefStoreDef{.dataDir = dir.Path()});
    std::vector<std::string> keys;
    for (int i = 0; i < 200; ++i) {
        keys.push_back("DayClaimed_" + std::to_string(i));
        store.SetInt(keys.back(), i);
    }
    // Committed before the loop, so the reads are not timed with these writes still waiting for a
    // frame end.
    store.CommitFrame();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetInt(keys[i], 0));
        i = (i + 1) % keys.size();
    }
}
BENCHMARK(BM_KeyRead);

void BM_TenThousandFrames(benchmark::State& state) {
    gild::Log::Init({}, false);
    constexpr int kFrames = 10000;
    for (auto _ : state) {
        // Created inside the loop, so each iteration starts from an empty store; the counters
        // below are read while that store is still open.
        BenchDir dir;
        gild::SqlitePrefStore store(gild::SqlitePrefStoreDef{.dataDir = dir.Path()});
        std::vector<double> samples;
        samples.reserve(kFrames);
        for (int32_t n = 1; n <= kFrames; ++n) {
            samples.push_back(TimedFrame(store, n));
        }
        state.counters["checkpoints"] = static_cast<double>(store.CheckpointsCompleted());
        state.counters["catch_ups"] = static_cast<double>(store.CatchUpCheckpoints());
        std::error_code ec;
        // SQLite keeps its write-ahead log beside the database under this suffix and normally
        // deletes it when the last connection closes, hence the measurement here. If the size
        // can't be read, the counter shows 0.
        const auto log = fs::file_size(store.File().string() + "-wal", ec);
        state.counters["log_KiB_at_end"] = ec ? 0.0 : static_cast<double>(log) / 1024.0;
        // Counted before ReportPercentiles, which takes the samples over by move.
        state.counters["over_2ms"] = static_cast<double>(
            std::count_if(samples.begin(), samples.end(), [](double us) { return us > 2000; }));
        ReportPercentiles(state, std::move(samples));
        state.counters["writing"] = store.IsWriting() ? 1 : 0;
    }
}
// One iteration is already 10,000 frames. Its reported time also includes opening and closing the
// store, so the per-frame cost is in the counters.
BENCHMARK(BM_TenThousandFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
