// The contacts of a 3D step, and the hooks they give (the rules are in Physics3D.h).

#include "engine/Node.h"
#include "engine/physics3d/BodyShape3D.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Contact3D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/Rigidbody.h"

#include <algorithm>

namespace gild {
namespace {

// Closer than this (or overlapping), two solid boxes start touching.
constexpr float kTouchDistance = 0.01f;

using Pair = std::pair<uint32_t, uint32_t>;

// Runs `hook` on the active, enabled behaviours the node has now, while `live` holds.
template <class Live, class Hook>
void OnBehaviours(const Node& node, Live live, Hook hook) {
    // The count is taken once, so the walk does not reach behaviours that a hook adds beyond it.
    // `live` is asked before each one because the hook before may have disabled a collider.
    const auto& list = node.behaviours();
    const size_t count = list.size();
    for (size_t i = 0; i < count && live(); ++i) {
        if (list[i]->isActiveAndEnabled()) {
            hook(*list[i]);
        }
    }
}

Vec3 VelocityNow(const BoxCollider& c) {
    const Rigidbody* rb = c.attachedRigidbody();
    return rb ? rb->velocity() : Vec3{};
}

} // namespace

// Pairs and events store ids, not pointers; a destroyed collider's id is gone from the map and
// gives nullptr, which Live rejects.
BoxCollider* Physics3D::Find(uint32_t id) const {
    const auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

// Gathers the pairs touching after this step from Bullet's contact points and compares them with
// `touching_`, the pairs of the step before: pairs only in the new list began, pairs only in the
// old one ended.
void Physics3D::CollectSolidContacts() {
    std::vector<Pair> now;
    btDispatcher& dispatcher = *world_->getDispatcher();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
        for (int k = 0; k < m.getNumContacts(); ++k) {
            const btManifoldPoint& p = m.getContactPoint(k);
            const uint32_t a = BodyShape3D::ColliderAt(*m.getBody0(), p.m_index0);
            const uint32_t b = BodyShape3D::ColliderAt(*m.getBody1(), p.m_index1);
            if (a == 0 || b == 0 || a == b) {
                continue;
            }
            const Pair key{std::min(a, b), std::max(a, b)};
            // Staying in touch is easier than starting: at a gap of 0.015 a new pair is ignored,
            // but one already in `touching_` stays, so a box resting near the limit does not
            // flicker.
            if (p.getDistance() <= kTouchDistance ||
                std::binary_search(touching_.begin(), touching_.end(), key)) {
                now.push_back(key);
            }
        }
    }
    // Several points give the same pair. The order also serves set_difference below and the
    // binary_search of the next step.
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());
    std::erase_if(now,
                  [this](const Pair& p) { return !Live(Find(p.first)) || !Live(Find(p.second)); });

    began_.clear();
    ended_.clear();
    const auto relative = [this](const Pair& p, bool before) {
        const BoxCollider* a = Find(p.first);
        const BoxCollider* b = Find(p.second);
        if (!before) {
            return VelocityNow(*b) - VelocityNow(*a);
        }
        // The solver has already changed the velocities, so an enter uses those saved before the
        // step: a falling at -5 onto a static b gives 0 - (-5) = 5.
        const Rigidbody* ra = a->attachedRigidbody();
        const Rigidbody* rbb = b->attachedRigidbody();
        return (rbb ? rbb->velocityBefore_ : Vec3{}) - (ra ? ra->velocityBefore_ : Vec3{});
    };
    std::vector<Pair> gone;
    std::set_difference(touching_.begin(), touching_.end(), now.begin(), now.end(),
                        std::back_inserter(gone));
    for (const Pair& p : gone) {
        // A pair whose collider has left the world ends without an exit event.
        if (Live(Find(p.first)) && Live(Find(p.second))) {
            ended_.push_back({p.first, p.second, relative(p, false)});
        }
    }
    std::vector<Pair> fresh;
    std::set_difference(now.begin(), now.end(), touching_.begin(), touching_.end(),
                        std::back_inserter(fresh));
    for (const Pair& p : fresh) {
        began_.push_back({p.first, p.second, relative(p, true)});
    }
    // Replaced last, since both differences above need the old list.
    touching_ = std::move(now);
}

// Drops the id from the remembered pairs and waiting events, so no exit follows; if the box is
// touching again later, that counts as a new enter.
void Physics3D::ForgetContacts(uint32_t id) {
    std::erase_if(touching_, [id](const Pair& p) { return p.first == id || p.second == id; });
    const auto involved = [id](const SolidEvent& e) { return e.a == id || e.b == id; };
    std::erase_if(began_, involved);
    std::erase_if(ended_, involved);
}

// Works through `attached_`, so it has to run before the boxes are detached.
void Physics3D::ForgetBodyContacts(const Rigidbody& rb) {
    for (const BoxCollider* c : colliders_) {
        if (c->attached_ == &rb) {
            ForgetContacts(c->id_);
        }
    }
}

void Physics3D::DispatchContacts() {
    // Moved out first: a hook may disable a box, and ForgetContacts would then edit the member
    // lists during the loops.
    const std::vector<SolidEvent> ended = std::move(ended_);
    const std::vector<SolidEvent> began = std::move(began_);
    const auto pairs = std::move(overlaps_);
    ended_.clear();
    began_.clear();
    overlaps_.clear();

    // Runs `hook(behaviour, self, other, side)` on both sides of a pair while both stay live.
    const auto bothSides = [this](uint32_t ida, uint32_t idb, const auto& hook) {
        for (int side = 0; side < 2; ++side) {
            BoxCollider* self = Find(side == 0 ? ida : idb);
            BoxCollider* other = Find(side == 0 ? idb : ida);
            const auto live = [&] { return Live(self) && Live(other); };
            if (!live()) {
                return;
            }
            const Rigidbody* rb = self->attached_;
            // The collider's node hears first, then its Rigidbody's node; when they are the same
            // node it is called once.
            const Node* nodes[2] = {&self->node(),
                                    rb && &rb->node() != &self->node() ? &rb->node() : nullptr};
            for (const Node* n : nodes) {
                if (n) {
                    OnBehaviours(*n, live, [&](Behaviour& h) { hook(h, self, other, side); });
                }
            }
        }
    };
    const auto solid = [&](const SolidEvent& e, bool enter) {
        bothSides(e.a, e.b, [&](Behaviour& h, BoxCollider* self, BoxCollider* other, int side) {
            Collision3D hit;
            hit.collider = other;
            hit.own = self;
            // `relative` is b minus a, right for side 0 where self is a; side 1 needs the opposite
            // sign.
            hit.relativeVelocity = side == 0 ? e.relative : -e.relative;
            if (enter) {
                h.OnCollisionEnter3D(hit);
            } else {
                h.OnCollisionExit3D(hit);
            }
        });
    };

    // Exits go first, then trigger stays, then enters.
    for (const SolidEvent& e : ended) {
        solid(e, false);
    }
    for (const auto& [ida, idb] : pairs) {
        bothSides(ida, idb, [](Behaviour& h, BoxCollider* self, BoxCollider* other, int) {
            Contact3D touch;
            touch.collider = other;
            touch.own = self;
            h.OnTriggerStay3D(touch);
        });
    }
    for (const SolidEvent& e : began) {
        solid(e, true);
    }
}

} // namespace gild
