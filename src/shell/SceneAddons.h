#pragma once
// SceneAddons: the one hook through which subsystems above the shell put pieces into the
// shell's own scenes (the shell cannot include them). A subsystem registers its pieces
// once, from its Register...Scenes function:
//
//   - whole pieces of a scene: the persistent services of the launch scene (advertising,
//     analytics), the rating and reminder components of the home scene. The shell's
//     builders call Build(index, engine) at the end of each of their scenes:
//
//         SceneAddons::Set(0, "ads", BuildAdServices);
//
//   - the pop-up behind a button of the home screen's bar ("Canvas/Bar/NAME"): built with
//     the home scene (with the menu's canvas, the home's `MainCanvas`), it returns what the
//     button does; a bar button without one opens the coming-soon panel:
//
//         SceneAddons::SetHomeButton("DailyRewards", [](Node* menuCanvas) {
//             Node* panel = BuildDailyRewards(menuCanvas);
//             return [panel] { panel->SetActive(true); };
//         });
//
// Setting a key (or a button) again replaces its builder, so registering twice is
// harmless. Pieces of one scene are built in key order.

#include <functional>
#include <string>

namespace gild {

class Engine;
class Node;

class SceneAddons {
public:
    using Builder = std::function<void(Engine&)>;
    /// Builds a home bar button's pop-up; returns what the button does.
    using ButtonBuilder = std::function<std::function<void()>(Node* menuCanvas)>;

    /// Adds (or replaces) the piece `key` of scene `index`.
    static void Set(int index, const std::string& key, Builder build);
    /// Builds every piece of scene `index`.
    static void Build(int index, Engine& engine);

    /// Adds (or replaces) the pop-up of the home bar's button `button`.
    static void SetHomeButton(const std::string& button, ButtonBuilder build);
    /// Runs the builder registered for `button` and returns its action, or an empty action
    /// when none is registered (called by the home scene's builder).
    static std::function<void()> BuildHomeButton(const std::string& button, Node* menuCanvas);
};

} // namespace gild
