/*
 * Keeps a body's settings in `def_` and carries them over to a Bullet body that exists from the
 * first enable until destruction. Setters store the value first, so one made before the body
 * exists is not lost. Gravity, constraints and velocities then go straight to Bullet, while mass
 * and kinematic changes only raise `dirty_` and wait for the rebuild before the step. Disabling
 * takes the body out of the world but keeps it for the next enable.
 */
#include "engine/physics3d/Rigidbody.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/physics3d/BodyShape3D.h"
#include "engine/physics3d/Physics3D.h"

namespace gild {

Rigidbody::Rigidbody(const RigidbodyDef& def) : def_(def) {}

Rigidbody::~Rigidbody() {
    // `world_` is set only by EnsureBody, so a component that was never enabled has nothing to
    // give back. DestroyBody comes first because Leave may end the world itself.
    if (world_) {
        world_->DestroyBody(*this);
        world_->Leave();
    }
}

void Rigidbody::OnEnable() {
    EnsureBody();
    world_->SetBodyInWorld(*this, true);
}

void Rigidbody::OnDisable() {
    if (body_) {
        world_->ForgetBodyContacts(*this);
        world_->SetBodyInWorld(*this, false);
    }
}

void Rigidbody::EnsureBody() {
    if (body_) {
        return;
    }
    world_ = &Physics3D::Of(node().engine());
    world_->Join();
    world_->CreateBody(*this);
}

void Rigidbody::SetMass(float kg) {
    if (!GILD_ASSERT(kg > 0, "a Rigidbody's mass must be above 0")) {
        return;
    }
    def_.mass = kg;
    dirty_ = true;
}

void Rigidbody::SetUseGravity(bool on) {
    def_.useGravity = on;
    ApplyGravity();
}

void Rigidbody::SetKinematic(bool kinematic) {
    def_.isKinematic = kinematic;
    dirty_ = true;
}

void Rigidbody::SetConstraints(Constraints constraints) {
    def_.constraints = constraints;
    ApplyConstraints();
}

Vec3 Rigidbody::velocity() const {
    return body_ ? FromBt(body_->getLinearVelocity()) : def_.velocity;
}

void Rigidbody::SetVelocity(Vec3 velocity) {
    if (!GILD_ASSERT(!def_.isKinematic, "a kinematic Rigidbody is moved by its node")) {
        return;
    }
    def_.velocity = velocity;
    if (body_) {
        // Bullet does not wake a sleeping body when its velocity is set; the activate call in
        // ApplyConstraints does.
        body_->setLinearVelocity(ToBt(velocity));
        ApplyConstraints(); // frozen axes stay still
    }
}

Vec3 Rigidbody::angularVelocity() const {
    // Bullet works in radians per second: about 3.14 there is reported as 180 here.
    return body_ ? FromBt(body_->getAngularVelocity()) * (1.0f / kDegToRad) : def_.angularVelocity;
}

void Rigidbody::SetAngularVelocity(Vec3 degreesPerSecond) {
    if (!GILD_ASSERT(!def_.isKinematic, "a kinematic Rigidbody is moved by its node")) {
        return;
    }
    def_.angularVelocity = degreesPerSecond;
    if (body_) {
        body_->setAngularVelocity(ToBt(degreesPerSecond * kDegToRad));
        ApplyConstraints();
    }
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    // Unlike a velocity, a push has no field in `def_` to wait in, so it is refused until the body
    // exists.
    if (!GILD_ASSERT(!def_.isKinematic, "forces move dynamic Rigidbodies only") ||
        !GILD_ASSERT(body_, "a Rigidbody is pushed once its node has woken")) {
        return;
    }
    if (mode == ForceMode::Force) {
        body_->applyCentralForce(ToBt(force));
    } else {
        body_->applyCentralImpulse(ToBt(force));
    }
    // A sleeping body is not integrated, so without this the push would have no effect.
    body_->activate(true);
}

bool Rigidbody::sleeping() const {
    return body_ && !body_->isActive();
}

void Rigidbody::ApplyGravity() {
    if (!body_) {
        return;
    }
    btRigidBody& b = *body_;
    if (def_.useGravity) {
        // The flag stops Bullet from handing the world's gravity back when the body is added or
        // the world's gravity changes. The body also stores its own gravity, so both must be set.
        b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(world_->world_->getGravity());
    } else {
        b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.setGravity({0, 0, 0});
    }
    b.activate(true);
}

void Rigidbody::ApplyConstraints() {
    if (!body_) {
        return;
    }
    const Constraints c = def_.constraints;
    const btVector3 moves(Has(c, Constraints::FreezePositionX) ? 0.0f : 1.0f,
                          Has(c, Constraints::FreezePositionY) ? 0.0f : 1.0f,
                          Has(c, Constraints::FreezePositionZ) ? 0.0f : 1.0f);
    const btVector3 turns(Has(c, Constraints::FreezeRotationX) ? 0.0f : 1.0f,
                          Has(c, Constraints::FreezeRotationY) ? 0.0f : 1.0f,
                          Has(c, Constraints::FreezeRotationZ) ? 0.0f : 1.0f);
    btRigidBody& b = *body_;
    b.setLinearFactor(moves);
    b.setAngularFactor(turns);
    // The factors scale only later forces and impulses, so speed already gained on a frozen axis
    // is removed here. With FreezePositionY, `moves` is (1, 0, 1) and a velocity of (3, -2, 0)
    // becomes (3, 0, 0).
    b.setLinearVelocity(b.getLinearVelocity() * moves);
    b.setAngularVelocity(b.getAngularVelocity() * turns);
    b.activate(true);
}

} // namespace gild
