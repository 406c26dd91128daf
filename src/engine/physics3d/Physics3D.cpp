/*
 * Keeps one Bullet world for the running engine and carries poses between it and the nodes. Attach
 * and Detach move boxes in and out of the nearest Rigidbody's compound, or give a solid box
 * without one a static body of its own; a changed compound is only marked `dirty_` and built at
 * the next step. StepWorld places moved nodes, steps Bullet, writes the results back and then
 * collects overlaps and contacts, in that order. Removing from `colliders_` or `bodies_` moves the
 * last entry into the gap, so a loop that removes must look at the same index again.
 */
#include "engine/physics3d/Physics3D.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/physics3d/BodyShape3D.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Contact3D.h"
#include "engine/physics3d/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace gild {
namespace {

std::unique_ptr<Physics3D> gWorld;

Rigidbody* NearestRigidbody(Node& node) {
    for (Node* n = &node; n; n = n->parent()) {
        if (auto* rb = n->Get<Rigidbody>()) {
            return rb;
        }
    }
    return nullptr;
}

Vec3 Abs(Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

Obb WorldBox(const BoxCollider& c) {
    const Node& n = c.node();
    const Quat r = n.WorldRotation();
    const Vec3 s = n.WorldScale();
    Obb o;
    o.center = n.TransformPoint(c.center());
    o.axes[0] = r.Rotate({1, 0, 0});
    o.axes[1] = r.Rotate({0, 1, 0});
    o.axes[2] = r.Rotate({0, 0, 1});
    // Abs keeps the extents positive under a mirrored scale: size (1, 2, 1) with scale (-2, 1, 1)
    // gives half (1, 1, 0.5).
    o.half = Abs(c.size().Scaled(s)) * 0.5f;
    return o;
}

} // namespace

void BodyShape3D::AddBox(const Frame3D& frame, Vec3 center, Vec3 size, uint32_t id) {
    const Vec3 half = Abs(size.Scaled(frame.scale)) * 0.5f;
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    // Bullet keeps its collision margin inside the box; thin boxes need a thinner one.
    const float thinnest = std::min({half.x, half.y, half.z});
    // A thinnest half extent of 0.5 gets the margin 0.04; one of 0.05 gets 0.0125.
    box->setMargin(std::min(0.04f, 0.25f * thinnest));
    const Vec3 at = frame.origin + frame.rotation.Rotate(center.Scaled(frame.scale));
    compound.addChildShape(btTransform(ToBt(frame.rotation), ToBt(at)), box.get());
    // The compound does not own its children, so `boxes` keeps them alive; `ids` grows in step
    // with it, which makes the child index an index into `ids`.
    boxes.push_back(std::move(box));
    ids.push_back(id);
}

uint32_t BodyShape3D::ColliderAt(const btCollisionObject& object, int index) {
    const auto* shape =
        static_cast<const BodyShape3D*>(object.getCollisionShape()->getUserPointer());
    if (!shape || index < 0 || static_cast<size_t>(index) >= shape->ids.size()) {
        return 0;
    }
    return shape->ids[static_cast<size_t>(index)];
}

// --- the world of an engine ----------------------------------------------------------------

Physics3D& Physics3D::Get() {
    return Of(Engine::Current());
}

Physics3D& Physics3D::Of(Engine& engine) {
    if (gWorld && gWorld->engine_ != &engine) {
        if (gWorld->members_ == 0) {
            gWorld.reset(); // left behind by an engine that is gone
        } else {
            Log::Error("a second engine took over while 3D physics ran in the first");
            gWorld.release(); // its components still point at it
        }
    }
    if (!gWorld) {
        gWorld.reset(new Physics3D(engine));
        engine.AddSystem(gWorld.get());
    }
    return *gWorld;
}

// Each Bullet part takes raw pointers to those made before it, so they must exist first and
// outlive it.
Physics3D::Physics3D(Engine& engine)
    : engine_(&engine), config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get())) {
    world_->setGravity({0, -9.81f, 0});
}

Physics3D::~Physics3D() = default;

void Physics3D::Join() {
    ++members_;
}

void Physics3D::Leave() {
    if (--members_ > 0) {
        return;
    }
    // Off the engine's list before the deletion. The caller must not use the world after this.
    engine_->RemoveSystem(this);
    // A world that Of released is no longer held by `gWorld`, so it is not deleted here.
    if (gWorld.get() == this) {
        gWorld.reset(); // deletes this
    }
}

Vec3 Physics3D::gravity() const {
    return FromBt(world_->getGravity());
}

void Physics3D::SetGravity(Vec3 gravity) {
    world_->setGravity(ToBt(gravity)); // bodies that ignore gravity keep their own
    for (Rigidbody* rb : bodies_) {
        // Bullet may have just given the body the plain world gravity, so the body's own is
        // applied again; a sleeping body is woken to feel the change.
        rb->ApplyGravity();
        rb->body_->activate(true);
    }
}

// --- rigidbodies -----------------------------------------------------------------------------

void Physics3D::CreateBody(Rigidbody& rb) {
    // The body starts with an empty compound; `dirty_` makes the next step fill it and work out
    // the inertia.
    rb.shape_ = std::make_unique<BodyShape3D>();
    btRigidBody::btRigidBodyConstructionInfo info(rb.def_.mass, nullptr, &rb.shape_->compound);
    rb.pose_ = WorldPose3D(rb.node());
    info.m_startWorldTransform = ToBt(rb.pose_);
    info.m_linearDamping = rb.def_.linearDamping;
    info.m_angularDamping = rb.def_.angularDamping;
    rb.body_ = std::make_unique<btRigidBody>(info);
    rb.body_->setUserPointer(&rb);
    rb.body_->setLinearVelocity(ToBt(rb.def_.velocity));
    rb.body_->setAngularVelocity(ToBt(rb.def_.angularVelocity * kDegToRad));
    rb.slot_ = bodies_.size();
    bodies_.push_back(&rb);
    rb.dirty_ = true;
    // Boxes already attached further up (to a static body or an outer Rigidbody) move in.
    for (size_t i = 0; i < colliders_.size(); ++i) {
        BoxCollider* c = colliders_[i];
        if (c->inWorld_ && c->attached_ != &rb && NearestRigidbody(c->node()) == &rb) {
            Detach(*c);
            Attach(*c);
            --i; // Attach put it at the end; this slot holds another collider now
        }
    }
}

void Physics3D::DestroyBody(Rigidbody& rb) {
    // Runs while `attached_` still names the body. The body then leaves the world before it is
    // freed, and goes before the shape it points at.
    ForgetBodyContacts(rb);
    SetBodyInWorld(rb, false);
    for (size_t i = 0; i < colliders_.size(); ++i) {
        if (colliders_[i]->attached_ == &rb) {
            Detach(*colliders_[i--]); // only when a box outlives its body's node
        }
    }
    bodies_[rb.slot_] = bodies_.back();
    bodies_[rb.slot_]->slot_ = rb.slot_;
    bodies_.pop_back();
    rb.body_.reset();
    rb.shape_.reset();
}

void Physics3D::SetBodyInWorld(Rigidbody& rb, bool in) {
    if (rb.inWorld_ == in) {
        return;
    }
    rb.inWorld_ = in;
    if (in) {
        world_->addRigidBody(rb.body_.get());
        // addRigidBody sets the world's gravity on the body, so the body's own comes after.
        rb.ApplyGravity();
        rb.body_->activate(true);
    } else {
        world_->removeRigidBody(rb.body_.get());
    }
}

void Physics3D::RebuildBody(Rigidbody& rb) {
    rb.dirty_ = false;
    const bool in = rb.inWorld_;
    // Taking the body out drops Bullet's cached contacts, whose child indices belong to the old
    // shape.
    SetBodyInWorld(rb, false);
    auto shape = std::make_unique<BodyShape3D>();
    const BoxCollider* first = nullptr;
    for (BoxCollider* c : colliders_) {
        if (c->attached_ == &rb && !c->def_.isTrigger) {
            c->frame_ = *FrameInBody3D(c->node(), rb.node());
            shape->AddBox(c->frame_, c->def_.center, c->def_.size, c->id_);
            // The smallest id is the earliest box; list order will not do, since removals shuffle
            // it.
            first = first && first->id_ < c->id_ ? first : c;
        }
    }
    // The new shape is set before the old one is freed below, so the body is not left pointing at
    // a freed shape.
    rb.body_->setCollisionShape(&shape->compound);
    rb.shape_ = std::move(shape);
    btRigidBody& b = *rb.body_;
    if (first) {
        // Bullet keeps one material per body: the earliest box's.
        b.setFriction(first->def_.friction);
        b.setRestitution(first->def_.bounciness);
    }
    if (rb.def_.isKinematic) {
        b.setCollisionFlags(b.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        b.setActivationState(DISABLE_DEACTIVATION);
        b.setMassProps(0, btVector3(0, 0, 0));
    } else {
        b.setCollisionFlags(b.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // Forced, because setActivationState does not leave DISABLE_DEACTIVATION once a body was
        // kinematic.
        b.forceActivationState(ACTIVE_TAG);
        btVector3 inertia(1, 1, 1);
        inertia *= rb.def_.mass / 6.0f; // a unit cube's, for a body without boxes
        if (rb.shape_->compound.getNumChildShapes() > 0) {
            rb.shape_->compound.calculateLocalInertia(rb.def_.mass, inertia);
        }
        b.setMassProps(rb.def_.mass, inertia);
    }
    b.updateInertiaTensor();
    rb.ApplyConstraints();
    SetBodyInWorld(rb, in);
}

// --- colliders -------------------------------------------------------------------------------

void Physics3D::Attach(BoxCollider& c) {
    // The id is kept when a box is detached and attached again, so a size change does not break
    // its remembered contacts.
    if (c.id_ == 0) {
        c.id_ = nextId_++;
        byId_[c.id_] = &c;
    }
    const Vec3 size = c.def_.size;
    if (!GILD_ASSERT(size.x > 0 && size.y > 0 && size.z > 0,
                     "a BoxCollider needs a size above 0")) {
        // `inWorld_` stays false, so Detach will skip this box, which holds no slot.
        return;
    }
    c.slot_ = colliders_.size();
    colliders_.push_back(&c);
    c.inWorld_ = true;
    Rigidbody* rb = NearestRigidbody(c.node());
    if (rb) {
        rb->EnsureBody();
        c.attached_ = rb;
        if (!c.def_.isTrigger) {
            // Five walls added before a step mark the body five times and cost one rebuild.
            rb->dirty_ = true;
        }
    } else if (!c.def_.isTrigger) {
        BuildOwnBody(c);
    }
    c.obb_ = WorldBox(c);
}

void Physics3D::Detach(BoxCollider& c) {
    if (!c.inWorld_) {
        return;
    }
    if (c.attached_ && !c.def_.isTrigger) {
        c.attached_->dirty_ = true;
    }
    c.attached_ = nullptr;
    DestroyOwnBody(c);
    colliders_[c.slot_] = colliders_.back();
    colliders_[c.slot_]->slot_ = c.slot_;
    colliders_.pop_back();
    c.inWorld_ = false;
}

void Physics3D::BuildOwnBody(BoxCollider& c) {
    c.ownShape_ = std::make_unique<BodyShape3D>();
    c.frame_ = *FrameInBody3D(c.node(), c.node());
    c.ownShape_->AddBox(c.frame_, c.def_.center, c.def_.size, c.id_);
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &c.ownShape_->compound);
    c.ownPose_ = WorldPose3D(c.node());
    info.m_startWorldTransform = ToBt(c.ownPose_);
    info.m_friction = c.def_.friction;
    info.m_restitution = c.def_.bounciness;
    c.ownBody_ = new btRigidBody(info);
    // The null user pointer marks a body without a Rigidbody; CreateBody stores its Rigidbody
    // there.
    c.ownBody_->setUserPointer(nullptr);
    world_->addRigidBody(c.ownBody_);
}

void Physics3D::DestroyOwnBody(BoxCollider& c) {
    if (!c.ownBody_) {
        return;
    }
    world_->removeRigidBody(c.ownBody_);
    delete c.ownBody_;
    c.ownBody_ = nullptr;
    c.ownShape_.reset();
}

// --- the step --------------------------------------------------------------------------------

void Physics3D::StepWorld(float fixedDelta) {
    PlaceMovedNodes();
    // Kept for enter events: the step changes velocities when bodies meet.
    for (Rigidbody* rb : bodies_) {
        rb->velocityBefore_ = FromBt(rb->body_->getLinearVelocity());
    }
    // With 0 substeps Bullet advances once by exactly `fixedDelta`, with no leftover time carried
    // over.
    world_->stepSimulation(fixedDelta, 0);
    // Triggers are measured from nodes, so the nodes must have their new poses first.
    WriteBack();
    CollectOverlaps();
    CollectSolidContacts();
}

void Physics3D::PlaceMovedNodes() {
    for (size_t i = 0; i < colliders_.size(); ++i) {
        BoxCollider& c = *colliders_[i];
        const Node& owner = c.attached_ ? c.attached_->node() : c.node();
        const std::optional<Frame3D> frame = FrameInBody3D(c.node(), owner);
        if (c.attached_ && !frame) {
            Detach(c); // moved out from under its body: find its place again
            Attach(c);
            --i;
            continue;
        }
        if (c.def_.isTrigger) {
            continue; // measured from its node after the step
        }
        if (c.attached_) {
            if (!(*frame == c.frame_)) {
                c.attached_->dirty_ = true;
            }
            continue;
        }
        if (!(*frame == c.frame_)) {
            DestroyOwnBody(c);
            BuildOwnBody(c);
        }
        const Pose3D pose = WorldPose3D(c.node());
        if (!(pose == c.ownPose_)) {
            c.ownBody_->setWorldTransform(ToBt(pose));
            c.ownPose_ = pose;
        }
    }
    // Second, because the loop above sets `dirty_`.
    for (Rigidbody* rb : bodies_) {
        if (rb->dirty_) {
            RebuildBody(*rb);
        }
        const Pose3D pose = WorldPose3D(rb->node());
        // A pose equal to the remembered one means no code moved the node since.
        if (!rb->inWorld_ || pose == rb->pose_) {
            continue;
        }
        btRigidBody& b = *rb->body_;
        b.setWorldTransform(ToBt(pose));
        // A kinematic body keeps the old interpolation transform, from which Bullet works out its
        // velocity: 0.1 units in a 0.02 s step reads as 5 units/s.
        if (!rb->def_.isKinematic) {
            // A teleport: no sweep from the old place.
            b.setInterpolationWorldTransform(b.getWorldTransform());
        }
        b.activate(true);
        rb->pose_ = pose;
    }
}

void Physics3D::WriteBack() {
    for (Rigidbody* rb : bodies_) {
        if (!rb->inWorld_ || rb->def_.isKinematic || !rb->body_->isActive()) {
            continue;
        }
        const btTransform& t = rb->body_->getWorldTransform();
        const Pose3D now{FromBt(t.getOrigin()), FromBt(t.getRotation())};
        if (now == rb->pose_) {
            continue;
        }
        SetWorldPose3D(rb->node(), now);
        // Read back rather than stored as `now`: going through the parents can round the pose, and
        // a difference would look like a moved node at the next step.
        rb->pose_ = WorldPose3D(rb->node());
    }
}

bool Physics3D::Live(const BoxCollider* c) const {
    return c && c->inWorld_ && c->isActiveAndEnabled() && (!c->attached_ || c->attached_->inWorld_);
}

void Physics3D::CollectOverlaps() {
    overlaps_.clear();
    // All boxes are refreshed first, since each test below reads two of them.
    for (BoxCollider* c : colliders_) {
        c->obb_ = WorldBox(*c);
    }
    for (const BoxCollider* t : colliders_) {
        if (!t->def_.isTrigger || !Live(t)) {
            continue;
        }
        for (const BoxCollider* o : colliders_) {
            // Boxes of one body do not report each other. Two boxes without a Rigidbody are not of
            // one body, so a static trigger does see a static solid.
            if (o == t || !Live(o) || (o->attached_ && o->attached_ == t->attached_)) {
                continue;
            }
            // Triggers 4 and 9: the pass of 4 adds (4, 9), the pass of 9 skips it.
            if (o->def_.isTrigger && o->id_ < t->id_) {
                continue; // that trigger's own pass finds this pair
            }
            if (Overlap(t->obb_, o->obb_)) {
                overlaps_.emplace_back(std::min(t->id_, o->id_), std::max(t->id_, o->id_));
            }
        }
    }
    // Sorted by id, so hooks run in an order that does not depend on the shuffled list.
    std::sort(overlaps_.begin(), overlaps_.end());
}

} // namespace gild
