#pragma once
// GameFixture: the whole game, headless, as a player would drive it — the real runtime
// (saved state in a temporary data directory, the scene table, the renderer offscreen),
// a fixed frame step and a fixed seed. Tests load scenes by index or name, run frames,
// click nodes by path, press keys and type, and read nodes and behaviours.

#include "app/GameRuntime.h"
#include "engine/Engine.h"
#include "engine/Log.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

namespace gild::test {

class GameFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr uint32_t kSeed = 1234;

    void SetUp() override;
    void TearDown() override;

    /// Called by SetUp once the runtime is open and before any scene is built: store keys
    /// here with `Prefs` to start from a given saved state.
    virtual void BeforeOpen() {}

    Engine& engine() { return runtime_->engine(); }
    GameRuntime& runtime() { return *runtime_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    /// Builds a scene of the game's table now (by index or name).
    void LoadScene(const std::string& indexOrName);
    void RunFrames(int frames);
    void RunFor(double seconds);
    bool RunUntil(const std::function<bool()>& done, double timeoutSeconds);

    /// The node at a path from a root ("Canvas/Menu/Play"), or a test failure.
    Node* At(const std::string& path);
    /// Presses and releases at the node's centre through the real pointer routing, and
    /// runs the frames that takes. Fails the test when the node is hidden or covered.
    void Click(const std::string& path);
    /// Presses at the node's centre, moves by `delta` canvas pixels over a few frames and
    /// releases, as a hand drags.
    void Drag(const std::string& path, Vec2 delta);
    /// Presses and releases a key ("Escape").
    void Key(const std::string& name);
    /// Types text into the focused field.
    void Type(const std::string& text);
    /// Writes what the player sees now to a PNG (for looking at while writing tests).
    void Shot(const std::string& file);

    /// Closes and reopens the game on the same data directory (a restart).
    void Restart();
    /// The number stored under `key` as it is in the store's file now: what a game killed
    /// at this moment would find when started again (integers as they are, floats from
    /// their bits). Nothing when the file holds no number under the key.
    std::optional<double> StoredOnDisk(const std::string& key);

private:
    void Open();
    std::unique_ptr<GameRuntime> runtime_;
    std::filesystem::path dataDir_;
};

} // namespace gild::test
