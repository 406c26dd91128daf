#pragma once
// Template members of Node. Included by Node.h.

#include "engine/Behaviour.h"

namespace gild {

namespace detail {
template <class T>
constexpr bool kTicksFrame = !std::is_same_v<decltype(&T::OnFrame), void (Behaviour::*)()>;
template <class T>
constexpr bool kTicksPhysics = !std::is_same_v<decltype(&T::OnPhysicsStep), void (Behaviour::*)()>;
template <class T>
constexpr bool kHandlesPointer =
    !std::is_same_v<decltype(&T::OnPointerDown), void (Behaviour::*)(const PointerEvent&)> ||
    !std::is_same_v<decltype(&T::OnPointerDrag), void (Behaviour::*)(const PointerEvent&)> ||
    !std::is_same_v<decltype(&T::OnPointerUp), void (Behaviour::*)(const PointerEvent&)> ||
    !std::is_same_v<decltype(&T::OnPointerClick), void (Behaviour::*)(const PointerEvent&)>;
void MarkTicks(Behaviour& b, bool frame, bool physics, bool pointer);
} // namespace detail

template <class T, class... Args>
T* Node::Add(Args&&... args) {
    static_assert(std::is_base_of_v<Behaviour, T>, "Node::Add takes a Behaviour");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    detail::MarkTicks(*raw, detail::kTicksFrame<T>, detail::kTicksPhysics<T>,
                      detail::kHandlesPointer<T>);
    AttachBehaviour(std::move(owned), {});
    return raw;
}

template <class T>
T* Node::AddWith(const std::function<void(T&)>& init) {
    static_assert(std::is_base_of_v<Behaviour, T>, "Node::AddWith takes a Behaviour");
    auto owned = std::make_unique<T>();
    T* raw = owned.get();
    detail::MarkTicks(*raw, detail::kTicksFrame<T>, detail::kTicksPhysics<T>,
                      detail::kHandlesPointer<T>);
    AttachBehaviour(std::move(owned), [&] {
        if (init) {
            init(*raw);
        }
    });
    return raw;
}

template <class T>
T* Node::Get() const {
    for (const auto& b : behaviours_) {
        if (auto* t = dynamic_cast<T*>(b.get())) {
            return t;
        }
    }
    return nullptr;
}

template <class T>
void Node::Collect(const Node* n, bool includeInactive, std::vector<T*>& out, bool firstOnly) {
    if (!includeInactive && !n->activeInHierarchy_) {
        return;
    }
    for (const auto& b : n->behaviours_) {
        if (auto* t = dynamic_cast<T*>(b.get())) {
            out.push_back(t);
            if (firstOnly) {
                return;
            }
        }
    }
    for (const Node* c : n->children_) {
        Collect(c, includeInactive, out, firstOnly);
        if (firstOnly && !out.empty()) {
            return;
        }
    }
}

template <class T>
T* Node::GetInChildren(bool includeInactive) const {
    std::vector<T*> out;
    Collect(this, includeInactive, out, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> Node::GetAllInChildren(bool includeInactive) const {
    std::vector<T*> out;
    Collect(this, includeInactive, out, false);
    return out;
}

/// Every node of the running engine in creation order (destroyed ones skipped by callers).
const std::vector<std::unique_ptr<Node>>& AllNodes();

template <class T>
std::vector<T*> FindObjects() {
    std::vector<T*> out;
    for (const auto& n : AllNodes()) {
        if (!n->activeInHierarchy()) {
            continue;
        }
        for (const auto& b : n->behaviours()) {
            if (auto* t = dynamic_cast<T*>(b.get())) {
                out.push_back(t);
            }
        }
    }
    return out;
}

template <class T>
T* FindObject() {
    for (const auto& n : AllNodes()) {
        if (!n->activeInHierarchy()) {
            continue;
        }
        if (T* t = n->Get<T>()) {
            return t;
        }
    }
    return nullptr;
}

} // namespace gild
