#pragma once
// DiceDetector: reads the dice from the detector volume. Every physics step the engine
// reports each collider inside the volume; a face collider "D1".."D6" sets die 1's value,
// "DD1".."DD6" die 2's (the last report before the evaluation counts). Once both dice have
// a value it schedules the round's evaluation 3 s later, once per roll.
//
// It schedules nothing when it first becomes active: an evaluation with no face read would
// score an empty roll as a loss.

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace gild {

class DiceScript;
class Game3Spinner;

class DiceDetector : public Behaviour {
public:
    static constexpr float kEvaluateAfter = 3.0f;

    /// Face read for die 1 and die 2; 0 until read this roll.
    static int D1Value, D2Value;
    /// 1 once the evaluation of this roll is scheduled.
    static int onetime;

    Game3Spinner* g3s = nullptr;
    DiceScript* D1S = nullptr;
    DiceScript* D2S = nullptr;
    Vec3 diceVelocity1{}, diceVelocity2{};

    /// The face a tag stands for on die 1 ("D3": 3) or die 2 ("DD3": 3); 0 for others.
    static int FaceOf(const std::string& tag, bool secondDie);

    /// Runs the controller's evaluation.
    void Max();

    void OnFrame() override;
    void OnTriggerStay3D(const Contact3D& contact) override;
};

} // namespace gild
