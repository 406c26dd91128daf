#pragma once
// BaloonController: one balloon. When it starts, "basket" is set to false on `anim` (the
// balloon lets go of its spot) and "Score" is cleared. A tap on it pops it: the pop effect
// `obj` appears at `Spawnpoint` (upright, gone after 4 s), "Move" is triggered on `anim`,
// "Score" = 1 tells the score display of the point, and the balloon is destroyed.

#include "engine/Behaviour.h"

#include <functional>

namespace gild {

class Animator;
class Engine;

class BaloonController : public Behaviour {
public:
    /// Seconds the pop effect stays.
    static constexpr float kEffectLife = 4;

    Animator* anim = nullptr;   ///< with the bool "basket" and the trigger "Move"
    Node* Spawnpoint = nullptr; ///< where the pop effect appears
    /// The pop effect template; its root needs a behaviour (an Animator, say) to carry
    /// its end after kEffectLife seconds.
    std::function<Node*(Engine&)> obj;
    Node* temp = nullptr; ///< the last effect made

    /// Destroys the balloon `seconds` from now (unless it is popped first).
    void DestroyAfter(float seconds);

    void OnStart() override;
    void OnPointerDown(const PointerEvent& event) override;

private:
    void Expire();
};

} // namespace gild
