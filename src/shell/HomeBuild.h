#pragma once
// What the parts of the home scene's builder share (HomeMenu.cpp, HomePanels.cpp,
// HomeGames.cpp, HomeShows.cpp). Internal to the shell.

#include "engine/Math.h"
#include "shell/ShellContent.h"

#include <string>

namespace gild {

class Button;
class LoadSceneScript;
class NewMenuManager;
class Node;
class SceneManagment;

/// Where the menu's buttons lead; small enough for a button's action to keep a copy.
struct HomeRoutes {
    NewMenuManager* menu = nullptr;
    SceneManagment* changer = nullptr;      ///< the menu's area buttons (3 s, loading screen)
    LoadSceneScript* slotChanger = nullptr; ///< the slot menu's machines ("lastscene")

    /// Opens an area's scene through the loading screen, or the coming-soon panel while
    /// that scene is not in the game yet.
    void OpenArea(int scene) const;
    /// Opens a slot machine (remembering the way back), or the coming-soon panel.
    void OpenSlot(int scene) const;
};

struct HomeBuild {
    ShellContent content;
    NewMenuManager* menu = nullptr;
    HomeRoutes routes;
};

/// True when the game has a scene at this build index.
bool SceneBuilt(int scene);

// The parts, each under `canvas` (the menu canvas) unless said otherwise.
void BuildMainMenu(HomeBuild& b, Node* canvas);
void BuildSettingsPanel(HomeBuild& b, Node* canvas);
void BuildInfoPanels(HomeBuild& b, Node* canvas);
void BuildGamePanels(HomeBuild& b, Node* canvas);
void BuildSlotMenu(HomeBuild& b, Node* canvas);
void BuildComingSoon(HomeBuild& b, Node* canvas);
void BuildLoginPanel(HomeBuild& b, Node* canvas);
/// The home screen's keys: Escape with nothing open asks "Leave the casino?" (OK quits,
/// Cancel or Escape stays), on a canvas of its own over everything (the intro too).
void BuildQuitPrompt(HomeBuild& b);
/// The "Alerts" pop-up with the scheduled reminders, opened by the bar's bell.
void BuildAlertsPanel(HomeBuild& b, Node* canvas);
/// The loading screen shown while a scene changer waits (also used by the launch scene).
Node* BuildLoadingScreen(Node* parent, const std::string& name, float seconds);
/// The intro (`VideoObj`), on a canvas of its own above everything.
void BuildIntro(HomeBuild& b);
/// The splash, on the menu's canvas: over the menu, under every pop-up built after it.
void BuildSplash(HomeBuild& b, Node* canvas);

} // namespace gild
