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
    if (leaving_) {
        return;
    }
    fAge += gild::Time::Delta();
    if (fAge > 1.0f && Logo) {
        Logo->alpha = std::min(fAge - 1.0f, 1.0f);
    }
    // On the first frame the age reaches 3 s, whatever the frame step: an age of exactly
    // 3.0 leaves too.
    if (fAge >= kLife) {
        leaving_ = true;
        gild::Scenes::Load("Lobby");
    }
}

} // namespace Vexa
