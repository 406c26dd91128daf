#pragma once
// DiceDetector: reads the dice from the detector volume. Every physics step the engine
// reports each collider inside the volume; once a die rests, the collider of its face
// nearest to up ("D1".."D6" for die 1, "DD1".."DD6" for die 2) sets its value. A die that
// rests tilted, with no face near up, is never read (the round refunds its bet). Once both
// dice rest with a value it schedules the round's evaluation 3 s later, once per roll.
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
