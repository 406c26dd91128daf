/*
 * Answers questions about the other side of a contact by asking its collider at the time of the
 * call, so `collider` must be set.
 */
#include "engine/physics2d/Contact2D.h"

#include "engine/Node.h"
#include "engine/physics2d/Collider2D.h"

namespace gild {

Node& Contact2D::node() const {
    return collider->node();
}

const std::string& Contact2D::name() const {
    return collider->node().name();
}

const std::string& Contact2D::tag() const {
    return collider->node().tag();
}

Rigidbody2D* Contact2D::rigidbody() const {
    return collider->attachedRigidbody();
}

} // namespace gild
