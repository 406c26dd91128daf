#pragma once
// Rigidbody2D: makes its node a body of the 2D physics world.
//
// The colliders on the node and on its children (down to the next Rigidbody2D) form the
// body's shape. Body types:
//   Dynamic   moved by gravity, forces and collisions; its pose is written back to the
//             node after every step.
//   Kinematic moved by its velocity (written back to the node) or by its node's transform;
//             pushes dynamic bodies but is not pushed.
//   Static    never moves by itself; follows its node's transform.
// Moving the node by code places the body there before the next step (a teleport, for
// every type; velocities are kept). To push other bodies along, give a kinematic body a
// velocity instead of moving its node.
//
// Units: world units (1 unit = 1 metre for Box2D), seconds, kilograms, degrees for angles.
// Before the body is in the world (its node not yet woken) the setters keep their values,
// and forces wait for the first step.

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/physics2d/Pose2D.h"

#include <cstdint>

class b2Body;
class b2Joint;

namespace gild {

class Physics2D;

enum class BodyType2D { Dynamic, Kinematic, Static };

enum class ForceMode2D {
    /// A force in newtons acting over the next physics step: mass 1 pushed with 150 for one
    /// step of 0.02 s gains 3 units/s. Called again next step to keep pushing.
    Force,
    /// An instant change of momentum (newton seconds): velocity += impulse / mass at once.
    Impulse,
};

/// Axes a dynamic body may not move along or turn about. Combine with |.
enum class Constraints2D : uint8_t {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7,
};
constexpr Constraints2D operator|(Constraints2D a, Constraints2D b) {
    return static_cast<Constraints2D>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool Has(Constraints2D set, Constraints2D flag) {
    return (static_cast<uint8_t>(set) & static_cast<uint8_t>(flag)) == static_cast<uint8_t>(flag);
}

struct Rigidbody2DDef {
    BodyType2D type = BodyType2D::Dynamic;
    /// Kilograms, dynamic bodies only; spread over the colliders by their areas. Default 1;
    /// values ≤ 0 are refused (the mass stays).
    float mass = 1;
    /// Multiplies the world gravity for this body. Default 1; 0 = floats.
    float gravityScale = 1;
    /// Velocity lost per second, as a fraction (Box2D damping). Defaults 0 and 0.05.
    float linearDamping = 0;
    float angularDamping = 0.05f;
    /// Frozen axes (dynamic bodies). Default none. A frozen position holds the place the body
    /// had when frozen (or was last moved to by its node).
    Constraints2D constraints = Constraints2D::None;
    /// Starting velocity in units/s and angular velocity in degrees/s (counter-clockwise).
    Vec2 velocity{};
    float angularVelocity = 0;
    /// Swept collision against other bodies, for fast small bodies. Default false.
    bool continuous = false;
    /// A body at rest may sleep (costs nothing until touched). Default true.
    bool allowSleep = true;
};

class Rigidbody2D : public Behaviour {
public:
    explicit Rigidbody2D(const Rigidbody2DDef& def = {}) : def_(def) {}
    ~Rigidbody2D() override;

    BodyType2D type() const { return def_.type; }
    void SetType(BodyType2D type);

    float mass() const { return def_.mass; }
    void SetMass(float kg);
    float gravityScale() const { return def_.gravityScale; }
    void SetGravityScale(float scale);
    Constraints2D constraints() const { return def_.constraints; }
    void SetConstraints(Constraints2D constraints);

    /// Units per second. Setting it on a static body is refused with a message.
    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    /// Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    /// Pushes the body's centre of mass (dynamic bodies only; on others it is refused with a
    /// message, since nothing would move).
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);

    /// The body's place in the world (the node's, until the body is in the world).
    Vec2 position() const;
    /// True while Box2D lets the body sleep at rest.
    bool sleeping() const;

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class Physics2D;

    void EnsureBody();
    void ApplyMass();
    void ApplyConstraints();

    Rigidbody2DDef def_;
    Physics2D* world_ = nullptr;
    b2Body* body_ = nullptr;
    b2Joint* lock_ = nullptr; // holds frozen position axes against the world's ground
    size_t slot_ = 0;
    Pose2D pose_; // the node pose the body was last placed at or wrote back
    Vec2 pendingForce_{};
    Vec2 pendingImpulse_{};
};

} // namespace gild
