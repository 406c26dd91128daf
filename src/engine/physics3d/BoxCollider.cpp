/*
 * Turns enabling, disabling and edits of a box into calls on the shared physics world, joined on
 * first enable and left in the destructor.
 */
#include "engine/physics3d/BoxCollider.h"

#include "engine/Node.h"
#include "engine/physics3d/BodyShape3D.h"
#include "engine/physics3d/Physics3D.h"

namespace gild {

BoxCollider::BoxCollider(const BoxColliderDef& def) : def_(def) {}

BoxCollider::~BoxCollider() {
    if (!world_) {
        return;
    }
    world_->ForgetContacts(id_);
    world_->Detach(*this);
    world_->byId_.erase(id_);
    // Last, because Leave deletes the world when this was its final member.
    world_->Leave();
}

void BoxCollider::OnEnable() {
    if (!world_) {
        world_ = &Physics3D::Of(node().engine());
        world_->Join();
    }
    world_->Attach(*this);
}

void BoxCollider::OnDisable() {
    world_->ForgetContacts(id_);
    world_->Detach(*this);
}

void BoxCollider::Changed() {
    // A box out of the world only keeps the new values; Attach reads them later.
    if (world_ && inWorld_) {
        world_->Detach(*this);
        world_->Attach(*this);
    }
}

void BoxCollider::SetSize(Vec3 size) {
    def_.size = size;
    Changed();
}

void BoxCollider::SetCenter(Vec3 center) {
    def_.center = center;
    Changed();
}

void BoxCollider::SetTrigger(bool trigger) {
    def_.isTrigger = trigger;
    Changed();
}

} // namespace gild
