#pragma once
// Scenes: the table of scenes the game can open, and loading them.
//
// A scene is a builder function that creates the scene's nodes. Loading takes effect at
// the end of the frame: every node not made persistent is destroyed (OnDisable, OnDestroy),
// the builder runs, the new nodes get OnWake and OnEnable when the build ends, and OnStart
// at the beginning of the next frame. The newest request of a frame wins.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gild {

class Engine;

struct SceneDef {
    int index = -1;                   // build index
    std::string name;                 // the scene's name
    std::vector<std::string> aliases; // further names that open it
    std::function<void(Engine&)> build;
};

/// The table of scenes by build index and name.
class SceneRegistry {
public:
    /// Adds a scene. Refused (false, with a log line) when its index or a name is taken.
    bool Add(SceneDef def);
    const SceneDef* ByIndex(int index) const;
    /// By name or alias; exact, case-sensitive.
    const SceneDef* ByName(std::string_view name) const;
    /// A build index ("7") or a name.
    const SceneDef* Resolve(std::string_view indexOrName) const;
    const std::vector<SceneDef>& all() const { return scenes_; }

private:
    std::vector<SceneDef> scenes_;
};

/// Progress of a background load, as a device reports it: rises to 0.9 over a few frames
/// while the scene loads, then 1 when it has replaced the current scene.
class AsyncLoad {
public:
    float progress() const { return state_ ? state_->progress : 0.0f; }
    bool done() const { return state_ && state_->done; }
    /// A later load request took its place; it will never finish.
    bool superseded() const { return state_ && state_->superseded; }
    explicit operator bool() const { return static_cast<bool>(state_); }

    struct State {
        float progress = 0;
        bool done = false;
        bool superseded = false;
    };
    AsyncLoad() = default;
    explicit AsyncLoad(std::shared_ptr<State> s) : state_(std::move(s)) {}

private:
    std::shared_ptr<State> state_;
};

struct ActiveScene {
    int index = -1;
    std::string name;
};

/// Loading scenes from game code.
class Scenes {
public:
    /// Replaces the current scene at the end of this frame. False (and a log line) for an
    /// unknown scene; nothing changes then.
    static bool Load(int index);
    static bool Load(std::string_view name);
    /// Loads in the background; see AsyncLoad. An unknown scene gives an empty handle.
    static AsyncLoad LoadAsync(int index);
    static AsyncLoad LoadAsync(std::string_view name);
    static ActiveScene Active();
    /// Says that the scene is likely to be opened next (a loading screen's target, the
    /// screen a launch screen leads to): its pictures start decoding on worker threads now.
    /// False (and a log line) for an unknown scene.
    static bool Prefetch(int index);
};

} // namespace gild
