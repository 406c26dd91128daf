/*
 * Runs one mini-game reel: Rotating clears IsStopped, slows game time and starts Rotate, which
 * makes the fast steps, settles and sets IsStopped. The number of steps comes from the class-wide
 * ZombieMiniManager::RandomValue, so that must be chosen before the reels are started.
 */
#include "themedslots/SpriteMovingMini.h"

#include "engine/Node.h"
#include "engine/Time.h"
#include "themedslots/ZombieMiniManager.h"

namespace gild {

void SpriteMovingMini::Rotating() {
    IsStopped = false;
    Time::SetScale(0.95f);
    StartRoutine(Rotate());
    node().localPosition = {node().localPosition.x, lastpos, 0};
}

void SpriteMovingMini::Move(float by) {
    const Vec3 p = node().localPosition;
    node().localPosition = {p.x, p.y - by, 0};
}

Routine SpriteMovingMini::Rotate() {
    r = ZombieMiniManager::RandomValue;
    int i = 0;
    bool settle = false;
    while (i < r) {
        if (node().localPosition.y < endpos) {
            node().localPosition = {node().localPosition.x, lastpos, 0};
        }
        Move(gap);
        // Leaves after r - 1 fast moves; a count of 1 never gets here with a match and so stops
        // without settling.
        if (i == r - 2) {
            settle = true;
            break;
        }
        co_await NextFrame();
        ++i;
    }
    if (!settle) {
        IsStopped = true;
        co_return;
    }
    for (int k = 0; k < kSettleSteps; ++k) {
        Move(minigap);
        // Checking after the move means the reel never rests below `endpos`. With the default
        // `minigap` the 33 steps add up to one world unit.
        if (node().localPosition.y < endpos) {
            node().localPosition = {node().localPosition.x, lastpos, 0};
        }
        co_await NextFrame();
    }
    IsStopped = true;
}

} // namespace gild
