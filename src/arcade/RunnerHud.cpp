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
    gui.Box(kScoreBox, arcade_style::PurpleButton(kScoreFont), ScoreText(player->score));
    if (!player->isDead && Time::Now() - startedAt_ < 4.0) {
        gui.Label(kHint, "Space, Up or a click to jump", arcade_style::Title(34));
    }
}

} // namespace gild
