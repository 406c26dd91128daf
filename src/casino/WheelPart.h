#pragma once
// WheelPart: one sector of the fortune wheel, a child of the wheel's sector parent. Its
// position among its siblings is its index into the prize table; whenever the pointer's
// trigger enters its collider it becomes the wheel's selected sector.

#include "engine/Behaviour.h"

namespace gild {
class PolygonCollider2D;
class SpriteRenderer;
class TextMesh;
} // namespace gild

namespace gild::Vorantis {

class WheelPart : public Behaviour {
public:
    SpriteRenderer* spRend = nullptr;
    TextMesh* valueText = nullptr;              // the sector's prize, plain decimal
    PolygonCollider2D* pointCollider = nullptr; // the sector's shape
    int myIndex = 0;

    void OnStart() override;
    void OnTriggerEnter(const Contact2D& contact) override;
};

} // namespace gild::Vorantis
