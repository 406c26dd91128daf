#pragma once
// UISGSplash: the result banner ("5 in Row !!!", "BigWin !!!", "10 Free Spins Won !",
// "... Free Spins Completed !"). It shows for fLife seconds, then closes itself and tells
// the slot screen which banner closed (SceneSlotGame::OnSplashHide).

#include "engine/Behaviour.h"

#include <cstdint>

namespace gild {
class Image;
class Text;
} // namespace gild

namespace Vexa {

class UISGSplash : public gild::Behaviour {
public:
    static UISGSplash* instance;

    gild::Image* Dialog = nullptr;
    gild::Text* Title = nullptr;
    gild::Text* Info = nullptr;
    gild::Text* Info2 = nullptr;
    int32_t Type = -1;
    float fAge = 0.0f;
    float fLife = 1.6f;

    void OnWake() override;
    void OnFrame() override;
    void OnDestroy() override;

    /// Shows banner kind `type`, its texts taken from the machine's current result.
    static void Show(int32_t type);
    void Hide();
};

} // namespace Vexa
