// The script reader: any bytes as a --script file. Every script it accepts is run for a few
// steps (its set-pref lines, its checks, its clock offset), on an in-memory store.
// fuzz-seeds: tests/e2e/*.txt

#include "app/Script.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/MemoryPrefStore.h"
#include "platform/Prefs.h"
#include "shell/DateText.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static gild::Engine* engine = [] {
        gild::Log::Init({}, false);
        gild::EngineDef def;
        def.seed = 1;
        return new gild::Engine(def);
    }();
    gild::MemoryPrefStore prefs;
    gild::Prefs::Install(&prefs);
    gild::ScriptRunner runner(*engine, "fuzz.txt");
    std::string error;
    if (runner.Load(std::string(reinterpret_cast<const char*>(data), size), error)) {
        runner.ApplyStartupCommands();
        for (int step = 0; step < 64 && runner.BeforeFrame() == gild::ScriptRunner::Status::Running;
             ++step) {
        }
    } else if (error.rfind("fuzz.txt:", 0) != 0) {
        __builtin_trap(); // every refusal names the file and line
    }
    gild::GameClock::SetOffset(std::chrono::seconds{0});
    gild::Prefs::Install(nullptr);
    return 0;
}
