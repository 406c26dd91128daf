#pragma once
// VfxSpinner: turns its node about z continuously, `speed` degrees a second of game time
// (a decoration: the glow behind a bonus round).

#include "engine/Behaviour.h"

namespace gild {

class VfxSpinner : public Behaviour {
public:
    float speed = 30;
    void OnFrame() override;
};

} // namespace gild
