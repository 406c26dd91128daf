#pragma once
// SceneIntro: the kit's intro. The logo stays invisible for 1 s, fades in over the next
// second, stays until 3 s, and the kit lobby ("Lobby") opens.

#include "engine/Behaviour.h"

namespace gild {
class CanvasGroup;
}

namespace Vexa {

class SceneIntro : public gild::Behaviour {
public:
    gild::CanvasGroup* Logo = nullptr;
    float fAge = 0.0f;

    void OnWake() override;
    void OnFrame() override;
};

} // namespace Vexa
