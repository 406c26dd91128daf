#pragma once
// BoxCollider2D: a rectangle, `size` wide and tall, centred on `offset` in the node's space.
//
//     BoxCollider2DDef def;
//     def.size = {2, 0.5f};
//     def.isTrigger = true;
//     node->Add<BoxCollider2D>(def);

#include "engine/physics2d/Collider2D.h"

namespace gild {

struct BoxCollider2DDef : Collider2DDef {
    /// Width and height in world units (before the node's scale). Default 1 x 1. Both must
    /// be above 0; a box that is not has no shape and a misuse message is logged.
    Vec2 size{1, 1};
};

class BoxCollider2D : public Collider2D {
public:
    explicit BoxCollider2D(const BoxCollider2DDef& def = {}) : Collider2D(def), size_(def.size) {}

    Vec2 size() const { return size_; }
    /// Resizes the box at once (same rules as the def).
    void SetSize(Vec2 size);

protected:
    std::optional<Shape2D> LocalShape() const override;

private:
    Vec2 size_;
};

} // namespace gild
