#pragma once
// EngineFixture: a fresh engine per test, headless, with a fixed frame step and a fixed
// seed, an empty in-memory saved state, and a temporary data directory removed afterwards.
// Log lines are captured so a test can count them.

#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/MemoryPrefStore.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace gild::test {

class EngineFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr uint32_t kSeed = 1234;

    void SetUp() override;
    void TearDown() override;

    Engine& engine() { return *engine_; }

    /// Registers (if needed) and builds a scene now, as the start-up does.
    void LoadScene(const std::function<void(Engine&)>& build, int index = 0,
                   const std::string& name = "Test");
    /// Runs frames of `step` seconds each.
    void RunFrames(int frames, double step = kFrame);
    /// Runs whole frames until at least `seconds` of real time have passed.
    void RunFor(double seconds, double step = kFrame);
    /// Runs frames until `done` holds; false when `timeoutSeconds` pass first.
    bool RunUntil(const std::function<bool()>& done, double timeoutSeconds, double step = kFrame);

    /// A temporary directory of this test, removed at the end.
    const std::filesystem::path& dataDir() const { return dataDir_; }

private:
    std::unique_ptr<Engine> engine_;
    MemoryPrefStore prefs_; // what Prefs reads and writes during the test
    std::filesystem::path dataDir_;
};

/// A temporary directory that is removed with its contents when the object goes.
std::filesystem::path MakeTempDir(const std::string& prefix);

} // namespace gild::test
