#pragma once
// DotForSound: a peg on the fortune wheel's rim. Each time it meets the pointer the wheel
// ticks (on the first of its tick sources that is free).

#include "engine/Behaviour.h"

namespace gild {
class SpriteRenderer;
}

namespace gild::Vorantis {

class DotForSound : public Behaviour {
public:
    SpriteRenderer* pointSprite = nullptr; // its own when not set

    void OnWake() override;
    void OnTriggerEnter(const Contact2D& contact) override;
};

} // namespace gild::Vorantis
