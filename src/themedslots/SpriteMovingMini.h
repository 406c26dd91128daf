#pragma once
// SpriteMovingMini: one reel of the zombie pattern mini-game (three per machine). Like
// SpriteMoving, but every reel started at the same moment makes the same number of fast
// steps (the mini-game's class-wide `RandomValue`), it always settles in 33 steps a frame
// apart, and it checks for the wrap right after each settling step. Starting a spin slows
// the whole game to 0.95 (the mini-game sets it back to 1 when its reels stop).

#include "engine/Behaviour.h"

namespace gild {

class SpriteMovingMini : public Behaviour {
public:
    static constexpr int kSettleSteps = 33;

    /// Fast steps of the current spin.
    int r = 0;
    bool IsStopped = false;
    /// Start height and wrap height of the strip, world y.
    float lastpos = 0;
    float endpos = -1;
    /// One fast step and one settling step downward, world units.
    float gap = 1;
    float minigap = 1.0f / kSettleSteps;

    void Rotating();

    void OnStart() override { IsStopped = false; }

private:
    Routine Rotate();
    void Move(float by);
};

} // namespace gild
