#pragma once
// The whole game opened headless for a benchmark: a fresh data directory under the
// system's temporary folder, seed 1, no log on stderr. Null (and the benchmark marked
// skipped with the reason) when the runtime cannot open.

#include "app/GameRuntime.h"
#include "engine/Log.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <string>

namespace gild {

inline std::unique_ptr<GameRuntime> OpenBenchRuntime(benchmark::State& state,
                                                     const std::string& dirName) {
    Log::Init({}, false);
    const auto dir = std::filesystem::temp_directory_path() / dirName;
    std::filesystem::remove_all(dir);
    RuntimeDef def;
    def.dataDir = dir.string();
    def.seed = 1;
    def.headless = true;
    def.logToStderr = false;
    std::string error;
    int code = 0;
    auto rt = GameRuntime::Open(def, error, code);
    if (!rt) {
        state.SkipWithError(error.c_str());
    }
    return rt;
}

} // namespace gild
