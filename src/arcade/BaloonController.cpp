/*
 * Takes one balloon from its start to its end, which is either a tap or the timed call set by
 * DestroyAfter; both finish by destroying the node.
 */
#include "arcade/BaloonController.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/anim/Animator.h"
#include "shell/SavedKeys.h"

namespace gild {

void BaloonController::DestroyAfter(float seconds) {
    CallLater(&BaloonController::Expire, seconds);
}

void BaloonController::Expire() {
    node().Destroy();
}

void BaloonController::OnStart() {
    if (anim != nullptr) {
        anim->SetBool("basket", false);
    }
    saved::Set(saved::Score, 0);
}

void BaloonController::OnPointerDown(const PointerEvent&) {
    if (obj) {
        temp = obj(node().engine());
        if (temp != nullptr) {
            const Node* at = Spawnpoint != nullptr ? Spawnpoint : &node();
            // A world position is written to a local one, so the two agree only while the effect
            // has no displaced parent.
            temp->localPosition = at->WorldPosition();
            temp->localRotation = Quat{};
            // The effect's first behaviour carries its end, so the call ends with it.
            if (!temp->behaviours().empty()) {
                // The lambda captures a local copy, because this balloon, and temp with it, is
                // destroyed below long before the 4 s are up.
                Node* effect = temp;
                temp->behaviours().front()->CallLater([effect] { effect->Destroy(); }, kEffectLife);
            }
        }
    }
    if (anim != nullptr) {
        anim->SetTrigger("Move");
    }
    saved::Set(saved::Score, 1);
    node().Destroy();
}

} // namespace gild
