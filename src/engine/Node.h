#pragma once
// Node: one element of a scene tree.
//
// A node has a name, a tag, an active flag, a transform (local position, rotation and
// scale, measured in its parent's space) and any number of behaviours. Showing and hiding
// a screen element is SetActive(true/false). A node is active in the hierarchy when it and
// every ancestor are active; inactive nodes get no hooks, are not drawn and receive no
// input or contacts.
//
// Nodes are owned by the engine. Create them with Engine::CreateNode or Node::CreateChild;
// remove them with Destroy(), which takes effect at the end of the frame.

#include "engine/Math.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace gild {

class Behaviour;
class Engine;

class Node {
public:
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // --- identity --------------------------------------------------------------------
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    /// The tag ("Untagged" by default), used by FindWithTag and by contact reports.
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    /// Position in creation order; hooks of one phase run in this order.
    uint64_t order() const { return order_; }
    /// "Root/Child/Grandchild".
    std::string Path() const;
    Engine& engine() const { return *engine_; }

    // --- activity --------------------------------------------------------------------
    bool activeSelf() const { return activeSelf_; }
    /// True when this node and all its ancestors are active (and it is not destroyed).
    bool activeInHierarchy() const { return activeInHierarchy_ && !destroyPending_; }
    /// Shows or hides the node. Behaviours below get OnWake (first time), OnEnable or
    /// OnDisable at once; hiding ends their routines.
    void SetActive(bool active);

    // --- tree ------------------------------------------------------------------------
    Node* parent() const { return parent_; }
    const std::vector<Node*>& children() const { return children_; }
    /// A new active child, last among the siblings.
    Node* CreateChild(std::string name);
    /// Moves this node under `newParent` (nullptr = a root), keeping its local transform.
    void SetParent(Node* newParent);
    /// Index among the siblings (draw order of UI elements).
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    /// The descendant at a relative path ("Panel/Button"), inactive ones included.
    Node* Find(std::string_view path) const;
    Node* root();

    // --- transform -------------------------------------------------------------------
    Vec3 localPosition{};
    Quat localRotation{};
    Vec3 localScale{1, 1, 1};

    Vec3 WorldPosition() const;
    Quat WorldRotation() const;
    /// Product of the scales up the tree (exact for unrotated or uniformly scaled trees).
    Vec3 WorldScale() const;
    void SetWorldPosition(Vec3 p);
    /// A point given in this node's space, in world space.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    /// Local rotation about z in degrees (the 2D angle).
    float localAngle() const { return localRotation.ToEuler().z; }
    void SetLocalAngle(float degrees) { localRotation = Quat::Euler(0, 0, degrees); }

    // --- behaviours ------------------------------------------------------------------
    /// Adds a behaviour. `init` (optional) runs before the behaviour's OnWake, so scene
    /// values are in place when it wakes. Hooks follow at once when the node is active,
    /// or at the end of the scene build while a scene is being built.
    template <class T, class... Args>
    T* Add(Args&&... args);
    template <class T>
    T* AddWith(const std::function<void(T&)>& init);

    /// The first behaviour of type T (or derived) on this node, or nullptr.
    template <class T>
    T* Get() const;
    /// The first T on this node or below (depth first); inactive nodes only when asked.
    template <class T>
    T* GetInChildren(bool includeInactive = false) const;
    /// Every T on this node and below, in tree order.
    template <class T>
    std::vector<T*> GetAllInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }

    // --- lifetime --------------------------------------------------------------------
    /// Queues this node and its subtree for destruction at the end of the frame. From
    /// now on none of its hooks, delayed calls or routines run.
    void Destroy();
    bool destroyPending() const { return destroyPending_; }
    /// Keeps this node's root alive across scene loads.
    void Persist();
    bool persistent() const;

private:
    friend class Engine;
    Node(Engine& engine, std::string name, uint64_t order);

    void AttachBehaviour(std::unique_ptr<Behaviour> b, const std::function<void()>& init);
    void RefreshActive();
    template <class T>
    static void Collect(const Node* n, bool includeInactive, std::vector<T*>& out, bool firstOnly);

    Engine* engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    uint64_t order_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    bool persistent_ = false;
    bool built_ = false; // hooks may run (false while its scene is being built)
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
};

// --- lookups over every node of the engine --------------------------------------------

/// The first active node with this name, or at this path from a root ("Canvas/Menu").
Node* FindByName(std::string_view name);
/// The first active node with this tag.
Node* FindWithTag(std::string_view tag);
/// Every active node with this tag, in creation order.
std::vector<Node*> FindAllWithTag(std::string_view tag);

template <class T>
T* FindObject();
template <class T>
std::vector<T*> FindObjects();

} // namespace gild

#include "engine/Node.inl"
