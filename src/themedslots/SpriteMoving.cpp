/*
 * Moves one reel strip through a spin. Rotating checks the owner's credit, hides its lines and
 * starts the Rotate coroutine, which wraps and lowers the strip step by step and raises istopped
 * at the end. A reel with no owner set counts as unable to afford the bet, so it does not move.
 */
#include "themedslots/SpriteMoving.h"

#include "engine/Node.h"
#include "engine/Random.h"
#include "themedslots/SlotGameManager.h"
#include "themedslots/ZombieGameManager.h"

namespace gild {

bool SpriteMoving::OwnerAffords() const {
    SlotMachineCore* owner =
        newSlot != 0 ? static_cast<SlotMachineCore*>(GM_New) : static_cast<SlotMachineCore*>(GM);
    return owner != nullptr && owner->credit() >= owner->bet();
}

void SpriteMoving::Rotating() {
    if (!OwnerAffords()) {
        return;
    }
    Node* lines = newSlot != 0 ? (GM_New ? GM_New->Lines : nullptr) : (GM ? GM->Lines : nullptr);
    if (lines) {
        lines->SetActive(false);
    }
    StartRoutine(Rotate());
    istopped = false;
    node().localPosition = {node().localPosition.x, lastvalue, 0};
}

void SpriteMoving::WrapIfBelow() {
    if (node().localPosition.y < ylastpos) {
        node().localPosition = {node().localPosition.x, lastvalue, 0};
    }
}

void SpriteMoving::MoveDown(float by) {
    const Vec3 p = node().localPosition;
    node().localPosition = {p.x, p.y - by, 0};
}

Routine SpriteMoving::Rotate() {
    const int r = Random::Range(Min, Max);
    int i = 0;
    bool settle = false;
    while (i < r) {
        WrapIfBelow();
        MoveDown(gap);
        // With r = 30 this breaks at i = 28, after 29 fast steps, and settling begins in the same
        // frame. An r of 1 never gets here, so that spin stops without settling.
        if (i == r - 2) {
            settle = true;
            break;
        }
        co_await NextFrame();
        ++i;
    }
    if (!settle) {
        istopped = true;
        co_return;
    }
    for (int k = 0; k < ReelsCount; ++k) {
        WrapIfBelow();
        MoveDown(smallgap);
        co_await Seconds(0.01f);
    }
    istopped = true;
}

} // namespace gild
