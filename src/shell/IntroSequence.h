#pragma once
// IntroSequence: the intro played on the first visit of the home scene in a run (the
// menu's `VideoObj`). Over five seconds the wordmark rises out of the dark with a pop and
// a shower of coins, the tagline fades in under it, and the whole intro fades away just
// as the menu appears; then it hides itself, as a video that has ended.

#include "engine/Behaviour.h"
#include "engine/RoutineRunner.h"

namespace gild {

class CanvasGroup;
class Node;
class ParticleBurst;

class IntroSequence : public Behaviour {
public:
    CanvasGroup* group = nullptr; ///< the whole intro (faded out at the end)
    Node* logo = nullptr;         ///< the wordmark (zoomed in)
    CanvasGroup* logoGroup = nullptr;
    CanvasGroup* tagline = nullptr; ///< the line under the wordmark
    ParticleBurst* coins = nullptr; ///< bursts as the wordmark lands

    /// Seconds from the start to the end of the fade-out.
    static constexpr float kLength = 5.2f;

    void OnEnable() override;

private:
    Routine Play();
};

} // namespace gild
