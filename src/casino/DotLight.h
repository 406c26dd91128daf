#pragma once
// DotLight: one light of the ring around the fortune wheel; the wheel switches its sprite
// between the unlit and the lit light.

#include "engine/Behaviour.h"

namespace gild {
class SpriteRenderer;
}

namespace gild::Vorantis {

class DotLight : public Behaviour {
public:
    SpriteRenderer* spRend = nullptr;
};

} // namespace gild::Vorantis
