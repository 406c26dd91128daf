/*
 * Ends a balloon game once, pays its score into the saved gold and loads the next scene. A
 * balloon's touch and an early exit both go through Settle, which moves `g` from 0 to 1; OnFrame
 * then plays the sound and moves it to 2. The running score is static, so it outlives the scene
 * and has to be cleared here.
 */
#include "arcade/Boundary.h"

#include "arcade/ScoreText.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics2d/Contact2D.h"
#include "engine/ui/Text.h"
#include "shell/SavedKeys.h"

#include <string>

namespace gild {

void Boundary::sceneLoad(int l) {
    // The spawner is off until the first touch and `g` is no longer 0 after Settle, so neither
    // case pays here.
    if (g == 0 && spawner != nullptr && spawner->isActiveAndEnabled()) {
        Settle(); // left while the balloons rise: the points popped are paid
    }
    ScoreText::ScoreUpdate = 0;
    Scenes::Load(l);
}

void Boundary::OnFrame() {
    if (g == 1) {
        if (Gameover != nullptr) {
            Gameover->Play();
        }
        g = 2;
    }
}

void Boundary::OnTriggerEnter(const Contact2D& contact) {
    if (g != 0 || contact.tag() != "Balloon") {
        return;
    }
    Settle();
    if (panel != nullptr) {
        panel->SetActive(true);
    }
}

void Boundary::Settle() {
    s = ScoreText::ScoreUpdate;
    g = 1;
    Log::Info("ssss  {}", s);
    Log::Info("adadad  {}", s);
    if (finaltxt != nullptr) {
        finaltxt->SetText(std::to_string(s));
    }
    // Read before paying, so the label can show the difference: 5000 before and 5037 after give
    // "+37 gold".
    const int32_t before = saved::Get(saved::NewAllGold, saved::NewAllGold.balloonGame);
    const int32_t after = saved::AddTo(saved::NewAllGold, saved::NewAllGold.balloonGame, s);
    if (goldtxt != nullptr) {
        // What reached the wallet: a wallet at its top takes less than the score.
        goldtxt->SetText("+" + std::to_string(static_cast<int64_t>(after) - before) + " gold");
    }
    ScoreText::ScoreUpdate = 0;
    if (spawner != nullptr) {
        spawner->SetEnabled(false);
    }
}

} // namespace gild
