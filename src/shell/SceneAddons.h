#pragma once
// SceneAddons: pieces that subsystems above the shell put into the shell's own scenes —
// the persistent services of the launch scene (advertising, analytics), the rating and
// reminder components of the home scene. The shell's builders call Build(index, engine)
// at the end of each of their scenes; a subsystem registers its pieces once, from its
// Register...Scenes function:
//
//   SceneAddons::Set(0, "ads", BuildAdServices);
//
// Setting a key again replaces its builder, so registering twice is harmless. Pieces of
// one scene are built in key order.

#include <functional>
#include <string>

namespace gild {

class Engine;

class SceneAddons {
public:
    using Builder = std::function<void(Engine&)>;
    /// Adds (or replaces) the piece `key` of scene `index`.
    static void Set(int index, const std::string& key, Builder build);
    /// Builds every piece of scene `index`.
    static void Build(int index, Engine& engine);
};

} // namespace gild
