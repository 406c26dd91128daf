/*
 * Ties a collider to the physics world. The first enable joins the world, enabling attaches the
 * shape and disabling detaches it, and the destructor undoes what is left. Changes of geometry or
 * trigger state rebuild the shape, while friction and bounciness are written to the existing
 * fixture.
 */
#include "engine/physics2d/Collider2D.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/physics2d/Physics2D.h"

#include <box2d/box2d.h>

namespace gild {

Collider2D::~Collider2D() {
    // A collider that was never enabled has joined no world.
    if (!world_) {
        return;
    }
    if (attachedToWorld_) {
        world_->Detach(*this);
    }
    // Once the id is gone, queued contact events that name this collider find nothing.
    world_->byId_.erase(id_);
    world_->Leave();
}

void Collider2D::OnEnable() {
    if (!world_) {
        world_ = &Physics2D::Of(node().engine());
        world_->Join();
    }
    world_->Attach(*this);
}

void Collider2D::OnDisable() {
    if (attachedToWorld_) {
        world_->Detach(*this);
    }
}

void Collider2D::ShapeChanged() {
    if (attachedToWorld_) {
        world_->Rebuild(*this);
    }
}

void Collider2D::SetTrigger(bool trigger) {
    def_.isTrigger = trigger;
    ShapeChanged();
}

void Collider2D::SetOffset(Vec2 offset) {
    def_.offset = offset;
    ShapeChanged();
}

void Collider2D::SetFriction(float friction) {
    if (!GILD_ASSERT(friction >= 0, "a collider's friction cannot be negative")) {
        return;
    }
    def_.friction = friction;
    if (fixture_) {
        fixture_->SetFriction(friction);
    }
}

void Collider2D::SetBounciness(float bounciness) {
    def_.bounciness = bounciness;
    if (fixture_) {
        fixture_->SetRestitution(bounciness);
    }
}

bool Collider2D::OverlapPoint(Vec2 world) const {
    return fixture_ && fixture_->TestPoint({world.x, world.y});
}

} // namespace gild
