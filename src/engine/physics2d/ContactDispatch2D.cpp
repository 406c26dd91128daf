// The contact pairs of a 2D step, and the hooks they give (the rules are in Physics2D.h).

#include "engine/Node.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Contact2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <box2d/box2d.h>

namespace gild {
namespace {

// A collider without a Rigidbody2D gives zero, so the subtraction for `relativeVelocity` needs no
// special case.
Vec2 VelocityOf(const Collider2D& c) {
    const Rigidbody2D* rb = c.attachedRigidbody();
    return rb ? rb->velocity() : Vec2{};
}

// Runs `hook` on the active, enabled behaviours the node has now (not those a hook adds),
// while `live` holds.
template <class Live, class Hook>
void OnBehaviours(const Node& node, Live live, Hook hook) {
    const auto& list = node.behaviours();
    const size_t count = list.size();
    // Indexing the list afresh stays valid if a hook adds a behaviour and the storage moves.
    // `live` is asked before each behaviour, so a hook that disables either collider stops the
    // rest.
    for (size_t i = 0; i < count && live(); ++i) {
        Behaviour* b = list[i].get();
        if (b->isActiveAndEnabled()) {
            hook(*b);
        }
    }
}

} // namespace

// Gathers the touching pairs, has the trackers sort them into ended, current and begun, and queues
// events in a fixed order: trigger exits, collision exits, trigger enters and stays, collision
// enters.
void Physics2D::CollectPairs() {
    CollectTriggerPairs();
    for (b2Contact* k = world_->GetContactList(); k; k = k->GetNext()) {
        b2Fixture* fa = k->GetFixtureA();
        b2Fixture* fb = k->GetFixtureB();
        // Box2D also lists contacts whose bounding boxes merely overlap, hence the IsTouching
        // test. Pairs with a sensor are left to the trigger tracker.
        if (k->IsTouching() && !fa->IsSensor() && !fb->IsSensor()) {
            // Pairs are kept as ids, not pointers, so a pair can outlast its colliders.
            solids_.Add(reinterpret_cast<const Collider2D*>(fa->GetUserData().pointer)->id_,
                        reinterpret_cast<const Collider2D*>(fb->GetUserData().pointer)->id_);
        }
    }
    events_.clear();
    triggers_.Finish(ended_, current_, began_);
    for (const auto& p : ended_) {
        events_.push_back({Event::TriggerExit, p.a, p.b});
    }
    // Both Finish calls write to the same vectors, so the trigger results are copied before the
    // solid ones replace them.
    const std::vector<PairTracker::Pair> triggerPairs = current_;
    const std::vector<bool> triggerBegan = began_;
    solids_.Finish(ended_, current_, began_);
    for (const auto& p : ended_) {
        events_.push_back({Event::CollisionExit, p.a, p.b});
    }
    for (size_t i = 0; i < triggerPairs.size(); ++i) {
        const auto& p = triggerPairs[i];
        // A new pair gets Enter and then Stay in the same step; a continuing pair gets Stay alone.
        if (triggerBegan[i]) {
            events_.push_back({Event::TriggerEnter, p.a, p.b});
        }
        events_.push_back({Event::TriggerStay, p.a, p.b});
    }
    for (size_t i = 0; i < current_.size(); ++i) {
        if (began_[i]) {
            events_.push_back({Event::CollisionEnter, current_[i].a, current_[i].b});
        }
    }
}

Collider2D* Physics2D::Find(uint32_t id) const {
    const auto it = byId_.find(id);
    // Null when the collider has been destroyed since its id was recorded.
    return it == byId_.end() ? nullptr : it->second;
}

bool Physics2D::Live(const Collider2D* c) const {
    return c && c->attachedToWorld_ && c->fixture_ && c->body_->IsEnabled() &&
           c->isActiveAndEnabled();
}

void Physics2D::DispatchContacts() {
    // Taken out of the member first, so the loop walks a list that hooks cannot change.
    const std::vector<Event> events = std::move(events_);
    events_.clear();
    for (const Event& e : events) {
        // Looked up for each event, so a collider destroyed during an earlier one comes back as
        // null.
        Collider2D* a = Find(e.a);
        Collider2D* b = Find(e.b);
        // The pair is reported from both sides, with `own` and `collider` swapped.
        for (int side = 0; side < 2; ++side) {
            Collider2D* self = side == 0 ? a : b;
            Collider2D* other = side == 0 ? b : a;
            const Rigidbody2D* rb = Live(self) ? self->attachedRigidbody() : nullptr;
            // The collider's own node comes first, then its rigidbody's node if that is another
            // one, so a node holding both is told once.
            const Node* nodes[2] = {Live(self) ? &self->node() : nullptr,
                                    rb && &rb->node() != &self->node() ? &rb->node() : nullptr};
            // Checked again between nodes and behaviours, and for exits too: once either side is
            // out of the world, the rest of the event is dropped.
            const auto live = [&] { return Live(self) && Live(other); };
            for (const Node* n : nodes) {
                if (!n || !live()) {
                    continue;
                }
                if (e.kind == Event::CollisionEnter || e.kind == Event::CollisionExit) {
                    Collision2D hit;
                    hit.collider = other;
                    hit.own = self;
                    // Other minus own: 3 against -1 along x gives 4. Worked out for each node, so
                    // the second sees velocities the first one's hooks have changed.
                    hit.relativeVelocity = VelocityOf(*other) - VelocityOf(*self);
                    OnBehaviours(*n, live, [&](Behaviour& h) {
                        if (e.kind == Event::CollisionEnter) {
                            h.OnCollisionEnter(hit);
                        } else {
                            h.OnCollisionExit(hit);
                        }
                    });
                    continue;
                }
                Contact2D touch;
                touch.collider = other;
                touch.own = self;
                OnBehaviours(*n, live, [&](Behaviour& h) {
                    if (e.kind == Event::TriggerEnter) {
                        h.OnTriggerEnter(touch);
                    } else if (e.kind == Event::TriggerStay) {
                        h.OnTriggerStay(touch);
                    } else {
                        h.OnTriggerExit(touch);
                    }
                });
            }
        }
    }
}

} // namespace gild
