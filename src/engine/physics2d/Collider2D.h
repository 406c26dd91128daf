#pragma once
// Collider2D: the part every 2D collider shares (box, circle, polygon).
//
// A collider gives its node a shape in the 2D physics world. It belongs to the nearest
// Rigidbody2D on its node or above it (a compound body: a wheel body with one collider
// per segment child); a collider with no Rigidbody2D above it is static and follows its
// node's transform. Either way, moving or rotating the node (or a parent) moves the shape
// before the next physics step.
//
// Shapes are given in the node's space and scaled by the node's scale (exact for unrotated
// chains or uniform scales). A shape change (size, offset, trigger) takes effect at once.
//
// A trigger reports overlaps through OnTriggerEnter/Stay/Exit and never pushes anything;
// two solid colliders report OnCollisionEnter/Exit when Box2D lets them touch, which needs
// at least one dynamic body. A disabled collider, or one whose node is inactive, is out of
// the world: it reports nothing, not even the end of a contact it was in; enabled again
// while overlapping, it reports a new Enter. Hooks run on behaviours of the collider's
// node and, if different, of its Rigidbody2D's node (Physics2D.h gives the order).

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/physics2d/Pose2D.h"

#include <cstdint>
#include <optional>
#include <vector>

class b2Fixture;
class b2Body;

namespace gild {

class Physics2D;
class Rigidbody2D;

/// The fields every collider def has.
struct Collider2DDef {
    /// Centre of the shape in the node's space, in world units. Default (0, 0).
    Vec2 offset{};
    /// Reports overlaps instead of colliding. Default false (solid).
    bool isTrigger = false;
    /// Coulomb friction against other solid colliders (the larger geometric mean is used,
    /// as in Box2D). Default 0.2; negative values are refused.
    float friction = 0.2f;
    /// Bounciness: 0 = no bounce, 1 = elastic. Default 0.
    float bounciness = 0;
};

/// The outline of a collider in its node's space (world units). Internal to physics2d.
struct Shape2D {
    bool circle = false;
    Vec2 center{};            // circle only
    float radius = 0;         // circle only
    std::vector<Vec2> points; // polygon only: convex, 3 to 8 points
};

class Collider2D : public Behaviour {
public:
    ~Collider2D() override;

    bool isTrigger() const { return def_.isTrigger; }
    /// Switches between trigger and solid; the change takes effect at once.
    void SetTrigger(bool trigger);
    Vec2 offset() const { return def_.offset; }
    void SetOffset(Vec2 offset);
    float friction() const { return def_.friction; }
    void SetFriction(float friction);
    float bounciness() const { return def_.bounciness; }
    void SetBounciness(float bounciness);

    /// The Rigidbody2D this collider belongs to; nullptr for a static collider (or one
    /// not in the world: disabled, inactive node, or not woken yet).
    Rigidbody2D* attachedRigidbody() const { return attached_; }
    /// True while the collider is part of the world (enabled, node active, valid shape).
    bool inWorld() const { return fixture_ != nullptr; }
    /// True when `world` lies inside the shape. False while the collider is out of the world.
    bool OverlapPoint(Vec2 world) const;

    void OnEnable() final;
    void OnDisable() final;

protected:
    explicit Collider2D(const Collider2DDef& def) : def_(def) {}
    /// The shape in node space, or none after reporting why it cannot be built.
    virtual std::optional<Shape2D> LocalShape() const = 0;
    /// Rebuilds the shape in the world after a change of the subclass's geometry.
    void ShapeChanged();

private:
    friend class Physics2D;

    Collider2DDef def_;
    Physics2D* world_ = nullptr; // set at the first OnEnable
    uint32_t id_ = 0;            // given by the world at the first OnEnable
    size_t slot_ = 0;            // index in the world's list while attached
    bool attachedToWorld_ = false;
    Rigidbody2D* attached_ = nullptr;
    b2Body* body_ = nullptr;    // the rigidbody's body, or ownBody_
    b2Body* ownBody_ = nullptr; // the static body of a collider without a Rigidbody2D
    b2Fixture* fixture_ = nullptr;
    ShapeFrame frame_; // the frame the fixture was built with
    Pose2D ownPose_;   // the node pose ownBody_ was last placed at
};

} // namespace gild
