#pragma once
// SceneIntro: the kit's intro. The logo stays invisible for 1 s, fades in over the next
// second, stays until 3 s, and the kit lobby ("Lobby") opens on the first frame whose age
// reaches 3 s.

#include "engine/Behaviour.h"

namespace gild {
class CanvasGroup;
}

namespace Vexa {

class SceneIntro : public gild::Behaviour {
public:
    gild::CanvasGroup* Logo = nullptr;
    float fAge = 0.0f;
    static constexpr float kLife = 3.0f;

    void OnWake() override;
    void OnFrame() override;

private:
    bool leaving_ = false;
};

} // namespace Vexa
