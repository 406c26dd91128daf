/*
 * Times the intro by summing frame times, so its length does not hang on the frame rate; at age
 * 1.4 s the logo's alpha is 0.4.
 */
#include "slotkit/SceneIntro.h"

#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace Vexa {

void SceneIntro::OnWake() {
    if (Logo) {
        Logo->alpha = 0.0f;
    }
}

void SceneIntro::OnFrame() {
    if (fAge >= 3.0f) {
        return;
    }
    fAge += gild::Time::Delta();
    if (fAge > 3.0f) {
        gild::Scenes::Load("Lobby");
    } else if (fAge > 1.0f && Logo) {
        Logo->alpha = std::min(fAge - 1.0f, 1.0f);
    }
}

} // namespace Vexa
