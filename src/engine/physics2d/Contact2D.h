#pragma once
// Contact2D, Collision2D: what a 2D contact hook learns about the other side of the pair.
//
// Both are handed to the hook by reference and are valid only while the hook runs. The
// pointers are never null during the hook; the other node may be destroyed by the hook
// (destruction is deferred), but its collider stays readable until the hook returns.

#include "engine/Math.h"

#include <string>

namespace gild {

class Collider2D;
class Node;
class Rigidbody2D;

/// A trigger contact: OnTriggerEnter, OnTriggerStay, OnTriggerExit.
struct Contact2D {
    /// The other collider of the pair.
    Collider2D* collider = nullptr;
    /// The receiving side's collider in this pair: on the receiving node, or on a child when
    /// the hook runs on the node of the collider's Rigidbody2D.
    Collider2D* own = nullptr;

    /// The other collider's node.
    Node& node() const;
    /// The other collider's node name and tag ("Untagged" unless set).
    const std::string& name() const;
    const std::string& tag() const;
    /// The Rigidbody2D the other collider belongs to; nullptr for a collider without one.
    Rigidbody2D* rigidbody() const;
};

/// A contact between two solid colliders: OnCollisionEnter, OnCollisionExit.
struct Collision2D : Contact2D {
    /// The other body's velocity minus the receiving body's, at the time of the report
    /// (units per second; a collider without a Rigidbody2D counts as still).
    Vec2 relativeVelocity{};
};

} // namespace gild
