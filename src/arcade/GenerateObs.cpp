/*
 * Spawns random obstacles at shrinking intervals and brings those already out up to the current
 * speed. Each physics step advances both clocks; once t1 passes the spacing, an obstacle is sent
 * and t1 starts over. The phase links the parts: it indexes the spacing table and the mover array
 * alike.
 */
#include "arcade/GenerateObs.h"

#include "arcade/MoveObs.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Time.h"

#include <string>

namespace gild {

int GenerateObs::PhaseAt(float seconds) {
    // A bound belongs to the later phase: 29.9 gives 0, 30 gives 1 and 120 gives 4.
    if (seconds < 30) {
        return 0;
    }
    if (seconds < 60) {
        return 1;
    }
    if (seconds < 90) {
        return 2;
    }
    return seconds < 120 ? 3 : 4;
}

float GenerateObs::SpacingOf(int phase) {
    static constexpr float kSpacing[5] = {1.6f, 1.5f, 1.45f, 1.4f, 1.35f};
    return kSpacing[phase];
}

void GenerateObs::OnStart() {
    Send();
}

void GenerateObs::OnPhysicsStep() {
    t += Time::FixedDelta();
    t1 += Time::FixedDelta();
    const int phase = PhaseAt(t);
    if (t1 > SpacingOf(phase)) {
        Send();
        // Obstacles are built with MoveObs4 enabled, so phase 0 needs no switching.
        if (t >= 30) {
            for (int i = 0; i < 4; ++i) {
                for (Node* n : FindAllWithTag("obs" + std::to_string(i))) {
                    target = n;
                    SwitchSpeed(*n, phase);
                }
            }
        }
        t1 = 0;
    }
}

void GenerateObs::Send() {
    random = Random::Range(0, 4);
    if (obs[static_cast<size_t>(random)]) {
        obs[static_cast<size_t>(random)](node().engine());
    }
}

void GenerateObs::SwitchSpeed(Node& obstacle, int phase) {
    Behaviour* movers[5] = {obstacle.Get<MoveObs4>(), obstacle.Get<MoveObs5>(),
                            obstacle.Get<MoveObs6>(), obstacle.Get<MoveObs7>(),
                            obstacle.Get<MoveObs8>()};
    // Disabling a mover leaves the body's velocity alone; the old speed holds until the new
    // mover's OnStart overwrites it.
    for (int i = 0; i < 5; ++i) {
        if (movers[i] != nullptr && i != phase) {
            movers[i]->SetEnabled(false);
        }
    }
    if (movers[phase] != nullptr) {
        movers[phase]->SetEnabled(true);
    }
}

} // namespace gild
