#include "arcade/RunnerHud.h"

#include "arcade/ArcadeStyle.h"
#include "arcade/Player.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/Time.h"

#include <string>

namespace gild {

void RunnerHud::OnStart() {
    startedAt_ = Time::Now();
}

void RunnerHud::OnDrawGui(Gui& gui) {
    // Looked up each time: the runner may be gone (destroyed with its scene, or by a test).
    const Player* player = FindObject<Player>();
    if (player == nullptr) {
        return;
    }
    gui.Box({0.02f, 0.03f, 0.2f, 0.09f}, arcade_style::PurpleButton(30),
            "SCORE " + std::to_string(player->score));
    if (!player->isDead && Time::Now() - startedAt_ < 4.0) {
        gui.Label({0.25f, 0.2f, 0.5f, 0.08f}, "Space, Up or a click to jump",
                  arcade_style::Title(34));
    }
}

} // namespace gild
