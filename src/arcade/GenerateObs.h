#pragma once
// GenerateObs: sends the runner's obstacles. One comes when the scene starts, then one
// whenever the time since the last exceeds the phase's spacing; from 30 s on every new
// obstacle also switches all obstacles on screen to the phase's speed:
//
//   since the start   spacing   speed
//   under 30 s        1.6 s     4      (MoveObs4)
//   30 s to 60 s      1.5 s     5      (MoveObs5)
//   60 s to 90 s      1.45 s    6
//   90 s to 120 s     1.4 s     7
//   from 120 s        1.35 s    8      (MoveObs8)
//
// Time is counted in physics steps, so it stops with the game when the runner dies.

#include "engine/Behaviour.h"

#include <array>
#include <functional>

namespace gild {

class Engine;
class Node;

class GenerateObs : public Behaviour {
public:
    using Template = std::function<Node*(Engine&)>;

    std::array<Template, 4> obs; ///< the obstacle templates, tagged "obs0" .. "obs3"
    Node* target = nullptr;      ///< the last obstacle found by tag
    float t = 0;                 ///< seconds since the scene started
    float t1 = 0;                ///< seconds since the last obstacle
    int random = 0;              ///< the last template chosen

    /// The phase (0 .. 4) of `seconds` since the start, its spacing and its speed.
    static int PhaseAt(float seconds);
    static float SpacingOf(int phase);
    static int SpeedOf(int phase) { return 4 + phase; }

    void OnStart() override;
    void OnPhysicsStep() override;

private:
    void Send();
    static void SwitchSpeed(Node& obstacle, int phase);
};

} // namespace gild
