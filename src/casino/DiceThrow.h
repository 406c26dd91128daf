#pragma once
// DiceThrow: how a die leaves the cup. Each throw draws the die's orientation uniformly over
// all rotations of the cube (so no face is favoured before the felt has its say) and varies
// the throw's speed and spin within bounds that keep the die on the felt. The reading side
// lives here too: the face that shows is the one whose outward normal is nearest to up.

#include "engine/Math.h"

namespace gild {

class Node;
class RandomStream;

struct DiceThrow {
    Quat orientation{};
    Vec3 velocity{};        // units/s, towards the middle of the felt
    Vec3 angularVelocity{}; // degrees/s about the world axes

    /// Bounds of a throw out of the cup's mouth (the cup stands over the felt's right end).
    static constexpr float kLeastSpeedX = 6.0f, kMostSpeedX = 8.5f;
    static constexpr float kLeastLift = 0.5f, kMostLift = 2.5f;
    static constexpr float kMostSideways = 0.6f;
    static constexpr float kLeastSpin = 250, kMostSpin = 700;

    /// A throw drawn from `random`; `index` (0 or 1) leans the two dice apart sideways.
    static DiceThrow Draw(RandomStream& random, int index);
};

/// A rotation drawn uniformly over all rotations (Shoemake's method).
Quat UniformRotation(RandomStream& random);

/// The widest tilt from up at which a resting die still counts as showing its top face.
constexpr float kMostReadableTilt = 20.0f;

/// The value of the face of `die` (whose children tagged "Dn" / "DDn" sit just inside each
/// face) whose normal is nearest to world up; 0 when that face is tilted more than
/// `mostTilt` degrees from up (the die leans on the rim or on the other die).
int FaceNearestUp(const Node& die, float mostTilt = kMostReadableTilt);

} // namespace gild
