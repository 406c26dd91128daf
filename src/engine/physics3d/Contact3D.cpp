/*
 * Answers each question by asking the other collider at the time of the call, so nothing here is a
 * stored copy.
 */
#include "engine/physics3d/Contact3D.h"

#include "engine/Node.h"
#include "engine/physics3d/BoxCollider.h"

namespace gild {

Node& Contact3D::node() const {
    return collider->node();
}

const std::string& Contact3D::name() const {
    return collider->node().name();
}

const std::string& Contact3D::tag() const {
    return collider->node().tag();
}

Rigidbody* Contact3D::rigidbody() const {
    return collider->attachedRigidbody();
}

} // namespace gild
