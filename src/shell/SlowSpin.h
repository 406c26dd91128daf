#pragma once
// SlowSpin: turns its node steadily about z (light bursts behind logos and prizes).

#include "engine/Behaviour.h"

namespace gild {

class SlowSpin : public Behaviour {
public:
    /// Degrees per second, counter-clockwise; negative turns the other way.
    float degreesPerSecond = 12;

    void OnFrame() override;
};

} // namespace gild
