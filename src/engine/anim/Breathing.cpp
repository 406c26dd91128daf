/*
 * Builds a looping clip of three scale keys and plays it through a new animator; the first and
 * last keys are equal, so the pulse restarts without a jump.
 */
#include "engine/anim/Breathing.h"

#include "engine/Node.h"
#include "engine/anim/Animator.h"

namespace gild {

AnimationClip BreathingClip(std::string name, float seconds, float peak) {
    AnimationClip clip(std::move(name), seconds);
    clip.SetLoop()
        .Scale()
        .Key(0, {1, 1, 1}, Ease::EaseInOut)
        .Key(seconds / 2, {peak, peak, 1}, Ease::EaseInOut)
        .Key(seconds, {1, 1, 1});
    return clip;
}

Animator* AddBreathing(Node* node, float seconds, float peak) {
    Animator* animator = node->Add<Animator>();
    animator->AddClip(BreathingClip("Pulse", seconds, peak));
    return animator;
}

} // namespace gild
