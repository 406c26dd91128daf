#pragma once
// Contact3D: what OnTriggerStay3D learns about the other side of an overlap. Handed to the
// hook by reference and valid only while the hook runs; the pointers are never null then.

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

} // namespace gild
