/*
 * Keeps the scene tree consistent while nodes are shown, hidden, moved and looked up. Each node
 * caches whether it and its ancestors are all active; SetActive and SetParent change the flag or
 * the tree first and then call RefreshActive, which carries the change down and has the engine
 * refresh the behaviours it reaches. World transforms are not cached: they are worked out by
 * recursion up the parents on each call. The free lookup functions search the engine that is
 * current at the time and skip inactive nodes.
 */
#include "engine/Node.h"

#include "engine/Engine.h"
#include "engine/Log.h"

#include <algorithm>

namespace gild {

Node::Node(Engine& engine, std::string name, uint64_t order)
    : engine_(&engine), name_(std::move(name)), order_(order) {}

Node::~Node() = default;

std::string Node::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

Node* Node::root() {
    Node* n = this;
    while (n->parent_) {
        n = n->parent_;
    }
    return n;
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    RefreshActive();
}

void Node::RefreshActive() {
    const bool was = activeInHierarchy_;
    activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    // The children's state depends on this result alone, so when it is unchanged the walk stops
    // here.
    if (was == activeInHierarchy_) {
        return;
    }
    if (!activeInHierarchy_) {
        engine_->OnNodeDeactivated(*this);
    }
    // Hooks may add or remove behaviours and children: walk copies.
    std::vector<Behaviour*> own;
    own.reserve(behaviours_.size());
    for (auto& b : behaviours_) {
        own.push_back(b.get());
    }
    for (Behaviour* b : own) {
        engine_->Refresh(*b);
    }
    const std::vector<Node*> kids = children_;
    for (Node* c : kids) {
        // A hook may have moved this child away; its SetParent has refreshed it already.
        if (c->parent_ == this) {
            c->RefreshActive();
        }
    }
}

Node* Node::CreateChild(std::string name) {
    return engine_->CreateNode(std::move(name), this);
}

void Node::SetParent(Node* newParent) {
    if (newParent == parent_) {
        return;
    }
    // Walking up from the new parent meets this node exactly when the move would close a loop,
    // which would leave root() and Path() running without end.
    for (Node* p = newParent; p; p = p->parent_) {
        if (!GILD_ASSERT(p != this, "a node cannot become its own descendant")) {
            return;
        }
    }
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
        persistent_ = false; // persistence belongs to roots
    }
    RefreshActive();
}

int Node::SiblingIndex() const {
    if (!parent_) {
        return 0;
    }
    const auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Node::SetSiblingIndex(int index) {
    if (!parent_) {
        return;
    }
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // Clamped after the removal, so the limit is the last place: with three siblings, index 5
    // becomes 2.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

Node* Node::Find(std::string_view path) const {
    // Takes one path part per turn. The first live child with the name is followed without turning
    // back, so of two children called Panel only the first is searched for Button. An empty path
    // gives this node.
    const Node* n = this;
    while (!path.empty() && n) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (const Node* c : n->children_) {
            if (c->name_ == part && !c->destroyPending_) {
                next = c;
                break;
            }
        }
        n = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(n);
}

// --- transform -------------------------------------------------------------------------

Quat Node::WorldRotation() const {
    return parent_ ? parent_->WorldRotation() * localRotation : localRotation;
}

Vec3 Node::WorldScale() const {
    return parent_ ? parent_->WorldScale().Scaled(localScale) : localScale;
}

Vec3 Node::TransformPoint(Vec3 local) const {
    // Scale, then rotate, then move: with position (10, 0), scale 2 and no rotation, (1, 0)
    // becomes (12, 0) in the parent.
    const Vec3 inParent = localPosition + localRotation.Rotate(local.Scaled(localScale));
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vec3 Node::InverseTransformPoint(Vec3 world) const {
    // Undoes TransformPoint from the root down, and within a node in reverse order: move,
    // rotation, scale.
    const Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    const Vec3 unrotated = localRotation.Inverse().Rotate(inParent - localPosition);
    // An axis scaled to zero has lost its coordinate; 0 stands in for it instead of an infinity or
    // NaN.
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {safeDiv(unrotated.x, localScale.x), safeDiv(unrotated.y, localScale.y),
            safeDiv(unrotated.z, localScale.z)};
}

Vec3 Node::WorldPosition() const {
    return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Node::SetWorldPosition(Vec3 p) {
    localPosition = parent_ ? parent_->InverseTransformPoint(p) : p;
}

// --- behaviours and lifetime -------------------------------------------------------------

void Node::AttachBehaviour(std::unique_ptr<Behaviour> b, const std::function<void()>& init) {
    Behaviour* raw = b.get();
    raw->node_ = this;
    // Sorts behaviours by their node's creation order, then by place on the node: the second one
    // on node 3 gets 3 * 65536 + 1 = 196609.
    raw->order_ = (order_ << 16) | static_cast<uint64_t>(behaviours_.size() & 0xffff);
    behaviours_.push_back(std::move(b));
    if (init) {
        // Runs after node_ is set, so init can reach the node, and before Refresh, so the values
        // are there for OnWake.
        init();
    }
    engine_->RegisterBehaviour(*raw);
    engine_->Refresh(*raw);
}

void Node::Destroy() {
    if (destroyPending_) {
        return;
    }
    engine_->QueueDestroy(*this);
}

void Node::Persist() {
    Node* r = root();
    if (r != this) {
        Log::Warn("Persist on '{}' keeps its whole root '{}' across scene loads", Path(), r->name_);
    }
    r->persistent_ = true;
}

bool Node::persistent() const {
    const Node* n = this;
    while (n->parent_) {
        n = n->parent_;
    }
    return n->persistent_;
}

// --- lookups -----------------------------------------------------------------------------

const std::vector<std::unique_ptr<Node>>& AllNodes() {
    return Engine::Current().nodes();
}

Node* FindByName(std::string_view name) {
    if (name.find('/') != std::string_view::npos) {
        const size_t slash = name.find('/');
        const std::string_view rootName = name.substr(0, slash);
        // Several roots may share a name: a root without a match for the rest of the path does not
        // end the search.
        for (Node* r : Engine::Current().Roots()) {
            if (r->name() == rootName && r->activeInHierarchy()) {
                Node* n = r->Find(name.substr(slash + 1));
                if (n && n->activeInHierarchy()) {
                    return n;
                }
            }
        }
        return nullptr;
    }
    for (const auto& n : AllNodes()) {
        if (n->name() == name && n->activeInHierarchy()) {
            return n.get();
        }
    }
    return nullptr;
}

Node* FindWithTag(std::string_view tag) {
    for (const auto& n : AllNodes()) {
        if (n->tag() == tag && n->activeInHierarchy()) {
            return n.get();
        }
    }
    return nullptr;
}

std::vector<Node*> FindAllWithTag(std::string_view tag) {
    std::vector<Node*> out;
    for (const auto& n : AllNodes()) {
        if (n->tag() == tag && n->activeInHierarchy()) {
            out.push_back(n.get());
        }
    }
    return out;
}

namespace detail {
void MarkTicks(Behaviour& b, bool frame, bool physics, bool pointer) {
    b.ticksFrame_ = frame;
    b.ticksPhysics_ = physics;
    b.handlesPointer_ = pointer;
}
} // namespace detail

} // namespace gild
