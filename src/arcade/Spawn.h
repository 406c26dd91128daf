#pragma once
// Spawn: lets the balloons go. It is off when the scene starts and is switched on by the
// player's first touch (scoreanimation). From then on, every frame:
//   1. a running score above `GetScore` is copied into it, `popsound` plays and `Temp`
//      becomes 1;
//   2. with `Temp` 1 and `GetScore` a multiple of 4, `complete` plays, `Temp` goes back
//      to 0 and the level lock ScoreText::l is re-armed (0);
//   3. the frame time is added to `t`; once `t` exceeds `SpawnTime` a balloon of a random
//      template rises from a random one of the first three children of `Spawnpoint`, `t`
//      is 0 again, and `SpawnTime` drops by 0.1 while above 1.7. The gaps run 2.0, 1.9,
//      1.8, 1.7 s and then stay at 1.7 s (in float, three drops land just below 1.7).
// Every balloon goes away 6 s after it was let go, popped or not.
//
// While it lets balloons go a round is in play (RoundInPlay): the house banner and queued
// pop-ups wait. The game over switches it off.

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/RoundInPlay.h"

#include <functional>
#include <optional>
#include <vector>

namespace gild {

class AudioSource;
class Engine;

class Spawn : public Behaviour {
public:
    /// Seconds a balloon lives.
    static constexpr float kBalloonLife = 6;

    Node* Spawnpoint = nullptr;                     ///< its first three children are the spots
    std::vector<std::function<Node*(Engine&)>> obj; ///< balloon templates
    Node* temp = nullptr;                           ///< the last balloon let go
    float t = 0;                                    ///< seconds since the last balloon
    float SpawnTime = 2;                            ///< seconds between balloons
    int GetScore = 0;                               ///< the last running score seen
    int Temp = 0; ///< 1 between a new point and the next completion sound
    AudioSource* complete = nullptr;
    AudioSource* popsound = nullptr;

    /// One balloon of a random template at `Spawnpoint`'s own position, gone after 6 s.
    void SpawnBasket();

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnFrame() override;

private:
    Node* Release(Vec3 at);
    std::optional<RoundInPlay> round_;
};

} // namespace gild
