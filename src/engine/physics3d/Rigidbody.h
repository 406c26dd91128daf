#pragma once
// Rigidbody: makes its node a body of the 3D physics world (Bullet).
//
// The solid BoxColliders on the node and on its children (down to the next Rigidbody)
// form the body's compound shape; its centre of mass is the node's origin. A dynamic body
// is moved by gravity, forces and collisions and its pose is written back to the node
// after every step. A kinematic body is placed by its node's transform (an animator or a
// behaviour moves the node) and pushes dynamic bodies out of its way. Moving a dynamic
// body's node by code places the body there before the next step, keeping its velocity.
//
// Units: world units, seconds, kilograms, degrees for angles.

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/physics3d/Pose3D.h"

#include <cstdint>
#include <memory>

class btRigidBody;

namespace gild {

class Physics3D;
struct BodyShape3D;

enum class ForceMode {
    /// A force in newtons over the next physics step (velocity += force / mass × 0.02 s).
    Force,
    /// An instant change of momentum: velocity += impulse / mass.
    Impulse,
};

/// Axes of the world a body may not move along or turn about. Combine with |.
enum class Constraints : uint8_t {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePositionZ = 4,
    FreezeRotationX = 8,
    FreezeRotationY = 16,
    FreezeRotationZ = 32,
    FreezePosition = 7,
    FreezeRotation = 56,
    FreezeAll = 63,
};
constexpr Constraints operator|(Constraints a, Constraints b) {
    return static_cast<Constraints>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool Has(Constraints set, Constraints flag) {
    return (static_cast<uint8_t>(set) & static_cast<uint8_t>(flag)) == static_cast<uint8_t>(flag);
}

struct RigidbodyDef {
    /// Kilograms. Default 1; values ≤ 0 are refused (the mass stays).
    float mass = 1;
    /// Falls with the world gravity. Default true; false = floats, as in space.
    bool useGravity = true;
    /// Placed by its node instead of simulated. Default false.
    bool isKinematic = false;
    /// Frozen world axes. Default none. Freezing stops motion along or about those axes at
    /// once, and gravity and contacts no longer act there.
    Constraints constraints = Constraints::None;
    /// Velocity lost per second, as a fraction. Defaults 0 and 0.05.
    float linearDamping = 0;
    float angularDamping = 0.05f;
    /// Starting velocity in units/s and angular velocity in degrees/s (about world axes).
    Vec3 velocity{};
    Vec3 angularVelocity{};
};

class Rigidbody : public Behaviour {
public:
    explicit Rigidbody(const RigidbodyDef& def = {});
    ~Rigidbody() override;

    float mass() const { return def_.mass; }
    void SetMass(float kg);
    bool useGravity() const { return def_.useGravity; }
    void SetUseGravity(bool on);
    bool isKinematic() const { return def_.isKinematic; }
    void SetKinematic(bool kinematic);
    Constraints constraints() const { return def_.constraints; }
    void SetConstraints(Constraints constraints);

    /// Units per second. Setting it on a kinematic body is refused with a message (its node
    /// places it; the velocity it reports comes from those moves).
    Vec3 velocity() const;
    void SetVelocity(Vec3 velocity);
    /// Degrees per second about the world axes.
    Vec3 angularVelocity() const;
    void SetAngularVelocity(Vec3 degreesPerSecond);
    /// Pushes the centre of mass (dynamic bodies only; refused with a message otherwise).
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    /// True while Bullet lets the body sleep at rest.
    bool sleeping() const;

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class Physics3D;
    friend class BoxCollider;

    void EnsureBody();
    void ApplyGravity();
    void ApplyConstraints();

    RigidbodyDef def_;
    Physics3D* world_ = nullptr;
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<BodyShape3D> shape_;
    bool inWorld_ = false; // added to Bullet's world
    bool dirty_ = false;   // the compound shape or body type must be rebuilt before the step
    size_t slot_ = 0;
    Pose3D pose_;
    Vec3 velocityBefore_{}; // at the start of the last step (the speed a collision met)
};

} // namespace gild
