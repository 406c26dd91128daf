#pragma once
// Breathing: the looping scale pulse of things that invite a look (a called side, a
// picture waiting on a result): from full size up to `peak` and back, eased in and out,
// once every `seconds`.

#include "engine/anim/AnimationClip.h"

#include <string>

namespace gild {

class Animator;
class Node;

/// The clip, named `name`, acting on the animator's own node.
AnimationClip BreathingClip(std::string name, float seconds, float peak);

/// Adds an animator that plays BreathingClip("Pulse", seconds, peak) on `node`.
Animator* AddBreathing(Node* node, float seconds, float peak);

} // namespace gild
