/*
 * Builds and tears down the engine around each test and passes frame stepping on to the shared
 * helpers. Logging, the temporary directory and the in-memory preferences are in place before the
 * engine is constructed, and the engine is destroyed before the preferences are uninstalled.
 */
#include "support/EngineFixture.h"

#include "platform/Prefs.h"
#include "support/Frames.h"

#include <cstdlib>
#include <unistd.h>

namespace gild::test {

std::filesystem::path MakeTempDir(const std::string& prefix) {
    const auto base = std::filesystem::temp_directory_path();
    // mkdtemp replaces the six X characters in place, so the pattern must be a writable string of
    // our own.
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) {
        ADD_FAILURE() << "cannot create a temporary directory under " << base;
        return base;
    }
    return pattern;
}

void EngineFixture::SetUp() {
    Log::Init({}, false);
    Log::StartCapture();
    dataDir_ = MakeTempDir("gild-test");
    Prefs::Install(&prefs_);
    EngineDef def;
    def.seed = kSeed;
    engine_ = std::make_unique<Engine>(def);
}

void EngineFixture::TearDown() {
    engine_.reset();
    Prefs::Install(nullptr);
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the teardown.
    std::filesystem::remove_all(dataDir_, ec);
}

void EngineFixture::LoadScene(const std::function<void(Engine&)>& build, int index,
                              const std::string& name) {
    // An index already registered keeps its first definition: `build` and `name` are then ignored.
    const SceneDef* def = engine_->registry().ByIndex(index);
    if (!def) {
        engine_->registry().Add({index, name, {}, build});
        def = engine_->registry().ByIndex(index);
    }
    engine_->LoadNow(*def);
}

void EngineFixture::RunFrames(int frames, double step) {
    RunEngineFrames(*engine_, frames, step);
}

void EngineFixture::RunFor(double seconds, double step) {
    RunEngineFor(*engine_, seconds, step);
}

bool EngineFixture::RunUntil(const std::function<bool()>& done, double timeoutSeconds,
                             double step) {
    return RunEngineUntil(*engine_, done, timeoutSeconds, step);
}

} // namespace gild::test
