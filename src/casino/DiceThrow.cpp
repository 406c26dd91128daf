/*
 * Draws the random state in which a die leaves the cup and later reads the face it shows. Both
 * work on plain rotations: the throw turns the die evenly, and the reading turns each marker's
 * direction into world space and compares heights.
 */
#include "casino/DiceThrow.h"

#include "casino/DiceDetector.h"
#include "engine/Node.h"
#include "engine/Random.h"

#include <cmath>
#include <numbers>

namespace gild {

Quat UniformRotation(RandomStream& random) {
    // Three uniform draws give a point spread evenly over the unit quaternions' sphere.
    const float u1 = random.Value();
    const float a = 2 * std::numbers::pi_v<float> * random.Value();
    const float b = 2 * std::numbers::pi_v<float> * random.Value();
    // The squares of these two sum to 1: u1 = 0.25 gives 0.866 and 0.5.
    const float s = std::sqrt(1 - u1);
    const float t = std::sqrt(u1);
    return Quat{s * std::sin(a), s * std::cos(a), t * std::sin(b), t * std::cos(b)}.Normalized();
}

DiceThrow DiceThrow::Draw(RandomStream& random, int index) {
    DiceThrow t;
    t.orientation = UniformRotation(random);
    const float lean = index == 0 ? 0.4f : -0.4f;
    t.velocity = {-random.Range(kLeastSpeedX, kMostSpeedX), random.Range(kLeastLift, kMostLift),
                  lean + random.Range(-kMostSideways, kMostSideways)};
    // Spin about a direction drawn evenly over the sphere.
    const Vec3 axis = UniformRotation(random).Rotate({0, 1, 0});
    t.angularVelocity = axis * random.Range(kLeastSpin, kMostSpin);
    return t;
}

int FaceNearestUp(const Node& die, float mostTilt) {
    const Quat turn = die.WorldRotation();
    int best = 0;
    // Below any height a unit vector can have, so the first valid face always replaces it.
    float mostUp = -2;
    for (const Node* face : die.children()) {
        const bool secondDie = face->tag().rfind("DD", 0) == 0;
        const int value = DiceDetector::FaceOf(face->tag(), secondDie);
        const Vec3 at = face->localPosition;
        const float length = std::sqrt(at.x * at.x + at.y * at.y + at.z * at.z);
        if (value == 0 || length <= 0) {
            continue;
        }
        const float up = turn.Rotate(at * (1 / length)).y;
        if (up > mostUp) {
            mostUp = up;
            best = value;
        }
    }
    // The cap keeps rounding above 1 out of acos. A height of 0.95 is about 18 degrees and counts;
    // 0.93 is about 22 and gives 0 at the default limit.
    const float tilt = std::acos(std::fmin(1.0f, mostUp)) * 180 / std::numbers::pi_v<float>;
    return tilt <= mostTilt ? best : 0;
}

} // namespace gild
