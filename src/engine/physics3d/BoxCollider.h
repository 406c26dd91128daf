#pragma once
// BoxCollider: a box in the 3D physics world, `size` wide, tall and deep, centred on
// `center` in the node's space and turned with the node.
//
// A box belongs to the nearest Rigidbody on its node or above it. The solid boxes of one
// Rigidbody form one compound body (a cup of five walls; a die); each box keeps its own
// node, name and tag, which is what contact reports give. A solid box with no Rigidbody
// above it is static and follows its node's transform.
//
// A trigger box never pushes anything: it is a volume that reports, after every physics
// step, each collider it overlaps (OnTriggerStay3D, on both sides: Physics3D.h). Trigger
// boxes under a Rigidbody move with it (the face markers of a die). A disabled box, or one
// whose node is inactive, is out of the world and reports nothing.
//
//     BoxColliderDef face;
//     face.size = {0.5f, 0.1f, 0.5f};
//     face.isTrigger = true;
//     faceNode->Add<BoxCollider>(face);

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/physics3d/Obb.h"
#include "engine/physics3d/Pose3D.h"

#include <cstdint>
#include <memory>

class btRigidBody;

namespace gild {

class Physics3D;
class Rigidbody;
struct BodyShape3D;

struct BoxColliderDef {
    /// Full size in world units (before the node's scale). Default 1 x 1 x 1. Each must be
    /// above 0; a box that is not stays out of the world and a misuse message is logged.
    Vec3 size{1, 1, 1};
    /// Centre in the node's space. Default (0, 0, 0).
    Vec3 center{};
    /// A volume that reports overlaps instead of colliding. Default false (solid).
    bool isTrigger = false;
    /// Friction against other solid boxes (Bullet multiplies the two). Default 0.5.
    float friction = 0.5f;
    /// Bounciness: 0 = no bounce, 1 = elastic (Bullet multiplies the two). Default 0.
    float bounciness = 0;
};

class BoxCollider : public Behaviour {
public:
    explicit BoxCollider(const BoxColliderDef& def = {});
    ~BoxCollider() override;

    Vec3 size() const { return def_.size; }
    void SetSize(Vec3 size);
    Vec3 center() const { return def_.center; }
    void SetCenter(Vec3 center);
    bool isTrigger() const { return def_.isTrigger; }
    void SetTrigger(bool trigger);
    float friction() const { return def_.friction; }
    float bounciness() const { return def_.bounciness; }

    /// The Rigidbody this box belongs to; nullptr for a static box or one out of the world.
    Rigidbody* attachedRigidbody() const { return attached_; }
    /// True while the box is part of the world (enabled, node active, valid size).
    bool inWorld() const { return inWorld_; }

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class Physics3D;
    friend class Rigidbody;

    void Changed();

    BoxColliderDef def_;
    Physics3D* world_ = nullptr;
    uint32_t id_ = 0;
    size_t slot_ = 0;
    bool inWorld_ = false;
    Rigidbody* attached_ = nullptr;
    Frame3D frame_;                  // the frame the shape was built with
    Pose3D ownPose_;                 // where ownBody_ was last placed
    btRigidBody* ownBody_ = nullptr; // a solid box without a Rigidbody
    std::unique_ptr<BodyShape3D> ownShape_;
    Obb obb_; // the box in world space after the last step
};

} // namespace gild
