/*
 * Mirrors nodes into a Box2D world and carries the simulated motion back to them. Rigidbodies own
 * bodies; a collider puts its fixture on the nearest rigidbody at or above its node, or on a
 * static body of its own. A step first compares node transforms with the remembered poses and
 * frames, moves or rebuilds what differs, lets Box2D advance, writes changed poses back and
 * gathers contact pairs. Components are counted through Join and Leave, and the world ends with
 * the last of them.
 */
#include "engine/physics2d/Physics2D.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Hull2D.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>

namespace gild {
namespace {

// The world of the running engine; it removes itself when its last component goes.
std::unique_ptr<Physics2D> gWorld;

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}

// The search starts at the node itself, so a rigidbody lower in the tree takes the colliders
// beneath it away from one higher up.
Rigidbody2D* NearestRigidbody(Node& node) {
    for (Node* n = &node; n; n = n->parent()) {
        if (auto* rb = n->Get<Rigidbody2D>()) {
            return rb;
        }
    }
    return nullptr;
}

bool IsBelow(const Node& node, const Node& ancestor) {
    for (const Node* n = &node; n; n = n->parent()) {
        if (n == &ancestor) {
            return true;
        }
    }
    return false;
}

// Adapts a lambda to Box2D's callback interface. The lambda's result steers the query: true goes
// on to the next fixture, false ends it.
template <class Fn>
class QueryFn final : public b2QueryCallback {
public:
    explicit QueryFn(Fn fn) : fn_(std::move(fn)) {}
    bool ReportFixture(b2Fixture* fixture) override { return fn_(fixture); }

private:
    Fn fn_;
};

template <class Fn>
void Query(b2World& world, const b2AABB& box, Fn fn) {
    QueryFn<Fn> cb(std::move(fn));
    world.QueryAABB(&cb, box);
}

} // namespace

// --- the world of an engine ----------------------------------------------------------------

Physics2D& Physics2D::Get() {
    return Of(Engine::Current());
}

Physics2D* Physics2D::Find(Engine& engine) {
    return gWorld && gWorld->engine_ == &engine ? gWorld.get() : nullptr;
}

Physics2D& Physics2D::Of(Engine& engine) {
    if (gWorld && gWorld->engine_ != &engine) {
        if (gWorld->members_ == 0) {
            gWorld.reset(); // left behind by an engine that is gone
        } else {
            Log::Error("a second engine took over while 2D physics ran in the first");
            gWorld.release(); // its components still point at it
        }
    }
    if (!gWorld) {
        gWorld.reset(new Physics2D(engine));
        engine.AddSystem(gWorld.get());
    }
    return *gWorld;
}

Physics2D::Physics2D(Engine& engine)
    : engine_(&engine), world_(std::make_unique<b2World>(b2Vec2{0.0f, -9.81f})) {
    // A default b2BodyDef is static. This body gets no fixture, so nothing collides with it; it is
    // the fixed end of the joints made in Rigidbody2D::ApplyConstraints.
    b2BodyDef bd;
    ground_ = world_->CreateBody(&bd);
}

Physics2D::~Physics2D() = default;

void Physics2D::Join() {
    ++members_;
}

// The last member to leave can delete this object, so a caller must be done with the world before
// calling. A world that Of has released is no longer gWorld and is not deleted here.
void Physics2D::Leave() {
    if (--members_ > 0) {
        return;
    }
    engine_->RemoveSystem(this);
    if (gWorld.get() == this) {
        gWorld.reset(); // deletes this
    }
}

Vec2 Physics2D::gravity() const {
    const b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void Physics2D::SetGravity(Vec2 gravity) {
    world_->SetGravity(ToB2(gravity));
    // Box2D does not integrate sleeping bodies, so without the wake-up a resting body would ignore
    // the new gravity until something touched it.
    for (Rigidbody2D* rb : bodies_) {
        rb->body_->SetAwake(true);
    }
}

// --- rigidbodies -----------------------------------------------------------------------------

b2Body* Physics2D::CreateBody(Rigidbody2D& rb) {
    const Rigidbody2DDef& d = rb.def_;
    const Pose2D pose = WorldPose2D(rb.node());
    b2BodyDef bd;
    bd.type = d.type == BodyType2D::Dynamic     ? b2_dynamicBody
              : d.type == BodyType2D::Kinematic ? b2_kinematicBody
                                                : b2_staticBody;
    bd.position = ToB2(pose.position);
    bd.angle = pose.angle;
    bd.linearVelocity = ToB2(d.velocity);
    bd.angularVelocity = d.angularVelocity * kDegToRad;
    bd.linearDamping = d.linearDamping;
    bd.angularDamping = d.angularDamping;
    bd.gravityScale = d.gravityScale;
    bd.allowSleep = d.allowSleep;
    bd.bullet = d.continuous;
    bd.enabled = rb.isActiveAndEnabled();
    bd.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.body_ = world_->CreateBody(&bd);
    rb.pose_ = pose;
    rb.slot_ = bodies_.size();
    bodies_.push_back(&rb);
    // This also sets the mass, which the stored impulse below needs: an impulse of 6 on a mass of
    // 2 changes the velocity by 3 at once.
    rb.ApplyConstraints();
    if (rb.pendingForce_.x != 0 || rb.pendingForce_.y != 0) {
        rb.body_->ApplyForceToCenter(ToB2(rb.pendingForce_), true);
    }
    if (rb.pendingImpulse_.x != 0 || rb.pendingImpulse_.y != 0) {
        rb.body_->ApplyLinearImpulseToCenter(ToB2(rb.pendingImpulse_), true);
    }
    rb.pendingForce_ = rb.pendingImpulse_ = {};
    // Colliders enabled before this body may sit on static bodies of their own or on a rigidbody
    // higher up; they move over now. body_ must already be set, because rebuilding them calls
    // EnsureBody on this rigidbody again.
    ReattachBelow(rb);
    return rb.body_;
}

void Physics2D::DestroyBody(Rigidbody2D& rb) {
    for (Collider2D* c : colliders_) {
        if (c->attached_ == &rb) {
            // Only reachable when a collider outlives its body's node; it leaves the world.
            c->fixture_ = nullptr;
            c->body_ = nullptr;
            c->attached_ = nullptr;
            triggers_.Forget(c->id_);
            solids_.Forget(c->id_);
        }
    }
    // Box2D destroys the body's fixtures and joints along with it. That is why the colliders'
    // pointers are cleared above and lock_ is just reset below, without a DestroyJoint.
    world_->DestroyBody(rb.body_);
    rb.body_ = nullptr;
    rb.lock_ = nullptr;
    // The last entry fills the gap, so removal needs no search: with 4 bodies, removing slot 1
    // moves the body from slot 3 to slot 1 and updates its slot_. The order of bodies_ therefore
    // changes.
    bodies_[rb.slot_] = bodies_.back();
    bodies_[rb.slot_]->slot_ = rb.slot_;
    bodies_.pop_back();
}

void Physics2D::BodyEnabledChanged(Rigidbody2D& rb, bool enabled) {
    if (rb.body_->IsEnabled() == enabled) {
        return;
    }
    rb.body_->SetEnabled(enabled);
    // Forgetting the pairs keeps the next Finish from finding them missing and listing them as
    // ended.
    if (!enabled) {
        for (Collider2D* c : colliders_) {
            if (c->attached_ == &rb) {
                triggers_.Forget(c->id_);
                solids_.Forget(c->id_);
            }
        }
    }
}

void Physics2D::ReattachBelow(const Rigidbody2D& rb) {
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider2D* c = colliders_[i];
        // A collider without body_ is passed over. This matters when BuildFixture creates the
        // rigidbody's body through EnsureBody: the collider being built is already in colliders_,
        // and that outer call attaches it itself.
        if (c->body_ && c->attached_ != &rb && IsBelow(c->node(), rb.node()) &&
            NearestRigidbody(c->node()) == &rb) {
            Rebuild(*c);
        }
    }
}

// --- colliders -------------------------------------------------------------------------------

void Physics2D::Attach(Collider2D& c) {
    // The id is given once and survives disabling, so ids follow the order of first enabling. 0
    // means no id yet, which is why nextId_ starts at 1.
    if (c.id_ == 0) {
        c.id_ = nextId_++;
        byId_[c.id_] = &c;
    }
    c.slot_ = colliders_.size();
    colliders_.push_back(&c);
    c.attachedToWorld_ = true;
    BuildFixture(c);
}

void Physics2D::Detach(Collider2D& c) {
    DestroyFixture(c);
    colliders_[c.slot_] = colliders_.back();
    colliders_[c.slot_]->slot_ = c.slot_;
    colliders_.pop_back();
    c.attachedToWorld_ = false;
    triggers_.Forget(c.id_);
    solids_.Forget(c.id_);
}

// Pairs are keyed by id and not forgotten here, so a trigger that still overlaps another collider
// after a rebuild continues its pair instead of beginning a new one.
void Physics2D::Rebuild(Collider2D& c) {
    DestroyFixture(c);
    BuildFixture(c);
}

void Physics2D::BuildFixture(Collider2D& c) {
    Rigidbody2D* rb = NearestRigidbody(c.node());
    if (rb) {
        // The collider can be enabled before its rigidbody, so the body may have to be made here.
        rb->EnsureBody();
        c.attached_ = rb;
        c.body_ = rb->body_;
    } else {
        const Pose2D pose = WorldPose2D(c.node());
        b2BodyDef bd;
        bd.position = ToB2(pose.position);
        bd.angle = pose.angle;
        c.ownBody_ = world_->CreateBody(&bd);
        c.ownPose_ = pose;
        c.body_ = c.ownBody_;
    }
    // The body's node is the collider's own node or an ancestor, so a frame exists. For a collider
    // on its own body it holds just the node's world scale.
    c.frame_ = *FrameInBody(c.node(), rb ? rb->node() : c.node());
    const std::optional<Shape2D> shape = c.LocalShape();
    // Without a shape, fixture_ stays null while body_ and frame_ are set, so a later change of
    // frame tries again. The two size checks below leave the same state.
    if (!shape) {
        return;
    }
    b2CircleShape circle;
    b2PolygonShape polygon;
    b2FixtureDef fd;
    if (shape->circle) {
        // A circle cannot become an ellipse, so the larger scale wins, and its sign is ignored:
        // radius 0.5 under scale (2, -3) becomes 1.5.
        circle.m_p = ToB2(c.frame_.Apply(shape->center));
        circle.m_radius =
            shape->radius * std::max(std::fabs(c.frame_.scale.x), std::fabs(c.frame_.scale.y));
        if (!GILD_ASSERT(circle.m_radius > 0.005f, "a CircleCollider2D is scaled to nothing")) {
            return;
        }
        fd.shape = &circle;
    } else {
        std::vector<Vec2> placed;
        for (Vec2 p : shape->points) {
            placed.push_back(c.frame_.Apply(p));
        }
        // The hull is taken again after placing, since a mirroring scale such as (-1, 1) reverses
        // the winding. UsableHull's limit of 8 corners also keeps the copy into pts within its
        // bounds.
        const std::vector<Vec2> hull = ConvexHull(std::move(placed));
        if (!GILD_ASSERT(UsableHull(hull), "a 2D collider is scaled to nothing")) {
            return;
        }
        b2Vec2 pts[b2_maxPolygonVertices];
        for (size_t i = 0; i < hull.size(); ++i) {
            pts[i] = ToB2(hull[i]);
        }
        polygon.Set(pts, static_cast<int32>(hull.size()));
        fd.shape = &polygon;
    }
    // With one density for all fixtures, area decides how mass is shared among them; ApplyMass
    // then scales the sum to the rigidbody's own mass.
    fd.density = 1;
    fd.friction = c.def_.friction;
    fd.restitution = c.def_.bounciness;
    fd.isSensor = c.def_.isTrigger;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    c.fixture_ = c.body_->CreateFixture(&fd);
    // Adding a fixture makes Box2D recompute the mass from density, which would replace the
    // configured one.
    if (rb) {
        rb->ApplyMass();
    }
}

// Each part is checked on its own, so a collider without a fixture or without any body passes
// through as well. The mass is applied after the fixture is gone, so the remaining shapes share
// it.
void Physics2D::DestroyFixture(Collider2D& c) {
    if (c.fixture_) {
        c.body_->DestroyFixture(c.fixture_);
        c.fixture_ = nullptr;
    }
    if (c.ownBody_) {
        world_->DestroyBody(c.ownBody_);
        c.ownBody_ = nullptr;
    }
    if (c.attached_) {
        c.attached_->ApplyMass();
        c.attached_ = nullptr;
    }
    c.body_ = nullptr;
}

// --- the step --------------------------------------------------------------------------------

void Physics2D::StepWorld(float fixedDelta) {
    // Teleports come before the poses are sampled, so they do not count as simulated motion.
    // Placing can also create bodies through Rebuild, so before_ is sized afterwards.
    PlaceMovedNodes();
    before_.resize(bodies_.size());
    for (size_t i = 0; i < bodies_.size(); ++i) {
        const b2Body& b = *bodies_[i]->body_;
        before_[i] = {{b.GetPosition().x, b.GetPosition().y}, b.GetAngle()};
    }
    world_->Step(fixedDelta, kVelocityIterations, kPositionIterations);
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody2D& rb = *bodies_[i];
        const b2Body& b = *rb.body_;
        const Pose2D now{{b.GetPosition().x, b.GetPosition().y}, b.GetAngle()};
        // A body the step left in place does not touch its node, which spares the node's transform
        // a needless conversion and its rounding.
        if (now != before_[i] && b.GetType() != b2_staticBody) {
            SetWorldPose2D(rb.node(), now);
            // The pose is read back from the node because the trip through its transform can
            // round. Storing `now` could make the next PlaceMovedNodes see a difference, teleport
            // the body and keep it awake.
            rb.pose_ = WorldPose2D(rb.node());
        }
    }
    CollectPairs();
}

void Physics2D::PlaceMovedNodes() {
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody2D& rb = *bodies_[i];
        // A disabled body keeps its old pose_, so a move made meanwhile is noticed once it is
        // enabled again.
        if (!rb.body_->IsEnabled()) {
            continue;
        }
        const Pose2D pose = WorldPose2D(rb.node());
        if (pose == rb.pose_) {
            continue;
        }
        rb.body_->SetTransform(ToB2(pose.position), pose.angle);
        rb.pose_ = pose;
        // Static bodies do not wake their neighbours by moving, so sleeping dynamic bodies at the
        // new place are woken explicitly. The query uses the fixtures' current boxes, hence after
        // SetTransform.
        if (rb.body_->GetType() == b2_staticBody) {
            WakeAround(rb.body_);
        } else {
            rb.body_->SetAwake(true);
        }
        if (rb.lock_) {
            rb.ApplyConstraints(); // the frozen axes hold the new place
        }
    }
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider2D& c = *colliders_[i];
        if (!c.body_ || !c.body_->IsEnabled()) {
            continue;
        }
        if (c.ownBody_) {
            const Pose2D pose = WorldPose2D(c.node());
            if (pose != c.ownPose_) {
                c.ownBody_->SetTransform(ToB2(pose.position), pose.angle);
                c.ownPose_ = pose;
                WakeAround(c.ownBody_);
            }
        }
        // Unchanged transforms give exactly the same floats, so plain comparison suffices. No
        // frame means the collider's node is no longer below its body's node; Rebuild then looks
        // for the nearest rigidbody anew.
        const std::optional<ShapeFrame> frame =
            FrameInBody(c.node(), c.attached_ ? c.attached_->node() : c.node());
        if (!frame || *frame != c.frame_) {
            Rebuild(c); // moved inside its body, rescaled, or moved to another body
        }
    }
}

void Physics2D::WakeAround(b2Body* body) {
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        Query(*world_, f->GetAABB(0), [](b2Fixture* other) {
            if (other->GetBody()->GetType() == b2_dynamicBody) {
                other->GetBody()->SetAwake(true);
            }
            return true;
        });
    }
}

// Tests the shapes where the world last placed them: a node moved since then is still hit at its
// old position until the next step. The small box just finds candidates, and TestPoint decides.
// Fixtures arrive in no useful order, hence the sort: node order 7 comes before 5, and on one node
// id 4 before id 2.
std::vector<Collider2D*> Physics2D::OverlapPoint(Vec2 world) const {
    std::vector<Collider2D*> hits;
    const b2Vec2 p = ToB2(world);
    b2AABB box;
    box.lowerBound = p - b2Vec2{1e-3f, 1e-3f};
    box.upperBound = p + b2Vec2{1e-3f, 1e-3f};
    Query(*world_, box, [&](b2Fixture* f) {
        auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
        if (Live(c) && f->TestPoint(p)) {
            hits.push_back(c);
        }
        return true;
    });
    std::sort(hits.begin(), hits.end(), [](const Collider2D* a, const Collider2D* b) {
        if (a->node().order() != b->node().order()) {
            return a->node().order() > b->node().order();
        }
        return a->id_ > b->id_;
    });
    return hits;
}

void Physics2D::CollectTriggerPairs() {
    for (Collider2D* c : colliders_) {
        if (!c->fixture_ || !c->def_.isTrigger || !c->body_->IsEnabled()) {
            continue;
        }
        const b2Shape* shape = c->fixture_->GetShape();
        const b2Transform& xf = c->body_->GetTransform();
        // Circles and polygons have a single child shape, so index 0 covers the whole fixture.
        // Boxes can meet where shapes do not, so b2TestOverlap makes the decision.
        Query(*world_, c->fixture_->GetAABB(0), [&](b2Fixture* f) {
            auto* other = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
            if (!other || f->GetBody() == c->body_) {
                return true;
            }
            // Two triggers find each other twice. For ids 3 and 5, the query of 5 skips the pair
            // and the query of 3 adds it.
            if (other->def_.isTrigger && other->id_ < c->id_) {
                return true; // that trigger's own query finds this pair
            }
            if (b2TestOverlap(shape, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform())) {
                triggers_.Add(c->id_, other->id_);
            }
            return true;
        });
    }
}

} // namespace gild
