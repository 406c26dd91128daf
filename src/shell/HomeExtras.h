#pragma once
// HomeExtras: pop-ups of the home screen built by subsystems above the shell (the daily
// rewards of the economy, say). The shell cannot include them, so each registers, once at
// start-up, a builder for the button of the home screen's bar that opens it:
//
//   AddHomeExtra({"DailyRewards", [](Node* menuCanvas) {
//       Node* panel = BuildDailyRewards(menuCanvas);
//       return [panel] { panel->SetActive(true); };
//   }});
//
// Every time the home scene is built the builder runs (with the menu's canvas, the
// home's `MainCanvas`) and the action it returns becomes the button's. A bar button
// without a builder opens the coming-soon panel.

#include <functional>
#include <string>

namespace gild {

class Node;

struct HomeExtra {
    /// The name of the bar button under "Canvas/Bar/": "DailyRewards" or "Notifications".
    std::string button;
    /// Builds the pop-up in the home scene being built; returns what the button does.
    std::function<std::function<void()>(Node* menuCanvas)> build;
};

/// Registers a builder; a second one for the same button replaces the first.
void AddHomeExtra(HomeExtra extra);

/// Runs the builder registered for `button` and returns its action, or an empty action
/// when none is registered (called by the home scene's builder).
std::function<void()> BuildHomeExtra(const std::string& button, Node* menuCanvas);

} // namespace gild
