#pragma once
// Contact3D, Collision3D: what a 3D contact hook learns about the other side of the pair.
// Handed to the hook by reference and valid only while the hook runs; the pointers are
// never null then.

#include "engine/Math.h"

#include <string>

namespace gild {

class BoxCollider;
class Node;
class Rigidbody;

struct Contact3D {
    /// The other collider of the pair (a face of a die, a detector volume...).
    BoxCollider* collider = nullptr;
    /// The receiving side's collider in this pair.
    BoxCollider* own = nullptr;

    /// The other collider's node, its name and tag (the tag of that child collider, not of
    /// its body: a die's faces carry "D1".."D6").
    Node& node() const;
    const std::string& name() const;
    const std::string& tag() const;
    /// The Rigidbody the other collider belongs to; nullptr for a collider without one.
    Rigidbody* rigidbody() const;
};

/// A contact between two solid boxes: OnCollisionEnter3D, OnCollisionExit3D.
struct Collision3D : Contact3D {
    /// The other body's velocity minus the receiving body's, in units per second (a box
    /// without a Rigidbody counts as still). For an enter it is the velocity they met with
    /// (taken before the step that brought them together; a die falling onto a table sees
    /// the table coming up at its falling speed); for an exit, after the step.
    Vec3 relativeVelocity{};
};

} // namespace gild
