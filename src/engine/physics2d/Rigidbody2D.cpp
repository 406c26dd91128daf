/*
 * Keeps a rigidbody's settings and forwards them to a Box2D body once there is one. Before that,
 * def_ answers the getters and collects the setters' values, and forces are stored until
 * CreateBody applies them. Mass and constraints need reapplying whenever Box2D recomputes the
 * mass, so several paths end in ApplyMass or ApplyConstraints.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/physics2d/Physics2D.h"

#include <box2d/box2d.h>

namespace gild {
namespace {

b2BodyType ToB2(BodyType2D t) {
    switch (t) {
    case BodyType2D::Dynamic:
        return b2_dynamicBody;
    case BodyType2D::Kinematic:
        return b2_kinematicBody;
    case BodyType2D::Static:
        break;
    }
    return b2_staticBody;
}

} // namespace

Rigidbody2D::~Rigidbody2D() {
    if (world_) {
        // The body goes first, because Leave may delete the world.
        world_->DestroyBody(*this);
        world_->Leave();
    }
}

void Rigidbody2D::OnEnable() {
    EnsureBody();
    world_->BodyEnabledChanged(*this, true);
}

void Rigidbody2D::OnDisable() {
    if (body_) {
        world_->BodyEnabledChanged(*this, false);
    }
}

// Reached from OnEnable or from a collider's BuildFixture, whichever comes first. The early return
// makes Join happen once, matching the single Leave in the destructor; disabling keeps the body.
void Rigidbody2D::EnsureBody() {
    if (body_) {
        return;
    }
    world_ = &Physics2D::Of(node().engine());
    world_->Join();
    world_->CreateBody(*this);
}

void Rigidbody2D::SetType(BodyType2D type) {
    def_.type = type;
    if (body_) {
        body_->SetType(ToB2(type));
        // Changing the type resets Box2D's mass data, and the locking joint exists for dynamic
        // bodies only, so both are redone.
        ApplyConstraints();
    }
}

void Rigidbody2D::SetMass(float kg) {
    if (!GILD_ASSERT(kg > 0, "a Rigidbody2D's mass must be above 0")) {
        return;
    }
    def_.mass = kg;
    ApplyMass();
}

void Rigidbody2D::SetGravityScale(float scale) {
    def_.gravityScale = scale;
    if (body_) {
        body_->SetGravityScale(scale);
        body_->SetAwake(true);
    }
}

void Rigidbody2D::SetConstraints(Constraints2D constraints) {
    def_.constraints = constraints;
    ApplyConstraints();
}

Vec2 Rigidbody2D::velocity() const {
    if (!body_) {
        return def_.velocity;
    }
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    if (!GILD_ASSERT(def_.type != BodyType2D::Static, "a static Rigidbody2D has no velocity")) {
        return;
    }
    def_.velocity = velocity;
    if (body_) {
        body_->SetLinearVelocity({velocity.x, velocity.y});
        body_->SetAwake(true);
    }
}

float Rigidbody2D::angularVelocity() const {
    // Box2D counts in radians and this class in degrees: pi per second reads as 180.
    return body_ ? body_->GetAngularVelocity() / kDegToRad : def_.angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!GILD_ASSERT(def_.type != BodyType2D::Static, "a static Rigidbody2D has no velocity")) {
        return;
    }
    def_.angularVelocity = degreesPerSecond;
    if (body_) {
        body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
        body_->SetAwake(true);
    }
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!GILD_ASSERT(def_.type == BodyType2D::Dynamic, "forces move dynamic Rigidbody2Ds only")) {
        return;
    }
    const b2Vec2 f{force.x, force.y};
    // Pushes before the body exists add up, so two of (1,0) are applied as one of (2,0). Forces
    // and impulses stay apart because a force acts over the next step while an impulse changes the
    // velocity at once.
    if (!body_) {
        Vec2& pending = mode == ForceMode2D::Force ? pendingForce_ : pendingImpulse_;
        pending = pending + force;
    } else if (mode == ForceMode2D::Force) {
        body_->ApplyForceToCenter(f, true);
    } else {
        body_->ApplyLinearImpulseToCenter(f, true);
    }
}

Vec2 Rigidbody2D::position() const {
    if (!body_) {
        return node().WorldPosition().xy();
    }
    return {body_->GetPosition().x, body_->GetPosition().y};
}

bool Rigidbody2D::sleeping() const {
    return body_ && !body_->IsAwake();
}

void Rigidbody2D::ApplyMass() {
    if (!body_ || def_.type != BodyType2D::Dynamic) {
        return;
    }
    // Box2D spreads density over the fixtures; scale its result to the body's mass.
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    const float offCentre = b2Dot(md.center, md.center);
    // Box2D gives inertia about the body's origin, so the offset's share is taken out, the rest
    // scaled and the share added back for the new mass. Mass 2, inertia 5 and squared offset 1
    // leave 3; for mass 6, k = 3 and the result is 9 + 6 = 15.
    const float centralInertia = md.I - md.mass * offCentre;
    // Without fixtures the mass is 0; k = 0 avoids the division and leaves the body with mass but
    // no inertia.
    const float k = md.mass > 0 ? def_.mass / md.mass : 0.0f;
    md.I = centralInertia * k + def_.mass * offCentre;
    md.mass = def_.mass;
    body_->SetMassData(&md);
}

void Rigidbody2D::ApplyConstraints() {
    if (!body_) {
        return;
    }
    b2World& world = *body_->GetWorld();
    // The old joint holds the previous place and axes, so it goes before a new one is made.
    if (lock_) {
        world.DestroyJoint(lock_);
        lock_ = nullptr;
    }
    body_->SetFixedRotation(Has(def_.constraints, Constraints2D::FreezeRotation));
    // SetFixedRotation can make Box2D recompute the mass, so this must follow it.
    ApplyMass();
    const bool fx = Has(def_.constraints, Constraints2D::FreezePositionX);
    const bool fy = Has(def_.constraints, Constraints2D::FreezePositionY);
    if (def_.type != BodyType2D::Dynamic || (!fx && !fy)) {
        return;
    }
    b2Vec2 v = body_->GetLinearVelocity();
    // Motion along a frozen axis is stopped before the joint takes over: (3,4) with x frozen
    // becomes (0,4).
    v.x = fx ? 0.0f : v.x;
    v.y = fy ? 0.0f : v.y;
    body_->SetLinearVelocity(v);
    // The frozen axes are held by a joint to the world's ground body, so contacts and
    // gravity meet an immovable constraint instead of a correction after the step.
    if (fx && fy) {
        // Pins the centre of mass but still lets the body turn, unless FreezeRotation is set too.
        b2RevoluteJointDef jd;
        jd.Initialize(world_->ground_, body_, body_->GetWorldCenter());
        lock_ = world.CreateJoint(&jd);
    } else {
        b2WheelJointDef jd; // free along the axis (no spring), free to turn
        jd.Initialize(world_->ground_, body_, body_->GetWorldCenter(),
                      fx ? b2Vec2{0, 1} : b2Vec2{1, 0});
        lock_ = world.CreateJoint(&jd);
    }
}

} // namespace gild
