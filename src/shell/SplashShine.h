#pragma once
// SplashShine: the home scene's splash (the menu's `Splash`): a warm flash of gold light
// over the menu as it lights up — a glow blooms behind the wordmark, a sweep of light
// crosses the screen and both fade. It never takes clicks, so the menu can be used at
// once; the menu hides it when its splash timer ends.

#include "engine/Behaviour.h"
#include "engine/RoutineRunner.h"

namespace gild {

class CanvasGroup;
class Node;

class SplashShine : public Behaviour {
public:
    CanvasGroup* group = nullptr; ///< the whole splash
    Node* bloom = nullptr;        ///< the glow behind the wordmark (grows)
    Node* sweep = nullptr;        ///< the band of light (slides across)

    void OnEnable() override;

private:
    Routine Play();
};

} // namespace gild
