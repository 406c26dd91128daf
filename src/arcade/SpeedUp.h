#pragma once
// SpeedUp: the extra climb of a balloon. Every physics step the balloon moves up by
// `speed` world units along its own vertical axis, then `speed` is taken from the table
// below for the running score (ScoreText::ScoreUpdate), so a new speed shows from the next
// step. The balloon's steady drift comes from its body's velocity; this is on top of it.
//
//   running score   0-11  12-23  24-35  36-59  60-71  72-87  88-99  100-1199  1200+
//   units per step  0     0.01   0.02   0.03   0.04   0.065  0.08   0.1       0.12

#include "engine/Behaviour.h"

namespace gild {

class SpeedUp : public Behaviour {
public:
    /// World units per physics step (0.02 s); 0 when the balloon starts.
    float speed = 0;

    /// The table above: the climb per step at running score `score` (negative counts as 0).
    static float ForScore(int score);

    void OnStart() override;
    void OnPhysicsStep() override;
};

} // namespace gild
