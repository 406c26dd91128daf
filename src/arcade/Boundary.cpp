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
    s = ScoreText::ScoreUpdate;
    g = 1;
    Log::Info("ssss  {}", s);
    Log::Info("adadad  {}", s);
    if (finaltxt != nullptr) {
        finaltxt->SetText(std::to_string(s));
    }
    saved::AddTo(saved::NewAllGold, saved::NewAllGold.balloonGame, s);
    ScoreText::ScoreUpdate = 0;
    if (panel != nullptr) {
        panel->SetActive(true);
    }
}

} // namespace gild
