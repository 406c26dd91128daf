#pragma once
// GameRuntime: everything a running game needs, set up in the right order: the data
// directory and its instance lock, the log, the saved-state store, the engine with the
// scene table. The executable and the test harness both run the game through it.

#include "engine/Engine.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace gild {

class InstanceLock;
class Presentation;
class PrefStore;
class WindowPlacementKeeper;

struct RuntimeDef {
    std::string dataDir;          // empty: the user's data directory
    std::string assetsDir;        // empty: the game data folder is looked for (GameData.h)
    std::optional<uint32_t> seed; // none: from the clock
    std::string logFile;          // empty: gildmere.log in the data directory
    bool logToStderr = true;
    bool headless = false;
};

class GameRuntime {
public:
    /// Sets everything up. On failure returns nullptr with a one-line `error` and the
    /// process exit code to use (2: unusable data directory or no game data, 3: already running
    /// there).
    static std::unique_ptr<GameRuntime> Open(const RuntimeDef& def, std::string& error,
                                             int& exitCode);
    ~GameRuntime();

    Engine& engine() { return *engine_; }
    Presentation& presentation() { return *presentation_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    bool headless() const { return headless_; }

    /// Builds the scene now (start-up).
    void StartScene(const SceneDef& scene);
    /// Quits cleanly: OnAppPause(true), the scene torn down, the store closed complete.
    void Close();

    /// The data directory used when none is given.
    static std::filesystem::path DefaultDataDir();

private:
    GameRuntime() = default;

    std::filesystem::path dataDir_;
    bool headless_ = false;
    std::unique_ptr<InstanceLock> lock_;
    std::unique_ptr<PrefStore> store_;
    std::unique_ptr<EngineSystem> committer_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Presentation> presentation_;
    std::unique_ptr<WindowPlacementKeeper> window_; // none when headless
    bool closed_ = false;
};

} // namespace gild
