#pragma once
// The arcade's scenes: the runner's menu (18 "MainMenu") and run (19 "Game"), and balloon
// pop (17 "Balloon").

namespace gild {

class Engine;

void BuildRunnerMenu(Engine& engine);
void BuildRunnerGame(Engine& engine);
void BuildBalloon(Engine& engine);

} // namespace gild
