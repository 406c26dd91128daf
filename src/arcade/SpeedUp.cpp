/*
 * Shifts a balloon along its own up axis, then looks up the next step's shift from the running
 * score.
 */
#include "arcade/SpeedUp.h"

#include "arcade/ScoreText.h"
#include "engine/Node.h"

namespace gild {

float SpeedUp::ForScore(int score) {
    struct Band {
        int from;
        float speed;
    };
    static constexpr Band kBands[] = {{1200, 0.12f}, {100, 0.1f}, {88, 0.08f}, {72, 0.065f},
                                      {60, 0.04f},   {36, 0.03f}, {24, 0.02f}, {12, 0.01f}};
    // The thresholds fall, so the first match is the highest one reached: 75 fails 1200, 100 and
    // 88, then matches 72 and gives 0.065.
    for (const Band& band : kBands) {
        if (score >= band.from) {
            return band.speed;
        }
    }
    return 0;
}

void SpeedUp::OnStart() {
    speed = 0;
}

void SpeedUp::OnPhysicsStep() {
    Node& n = node();
    n.localPosition = n.localPosition + n.localRotation.Rotate(Vec3{0, speed, 0});
    speed = ForScore(ScoreText::ScoreUpdate);
}

} // namespace gild
