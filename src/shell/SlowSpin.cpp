/*
 * Each frame adds speed times frame time to the node's angle, wrapped by fmod: 350 plus 12 becomes
 * 2.
 */
#include "shell/SlowSpin.h"

#include "engine/Node.h"
#include "engine/Time.h"

#include <cmath>

namespace gild {

void SlowSpin::OnFrame() {
    const float a = std::fmod(node().localAngle() + degreesPerSecond * Time::Delta(), 360.0f);
    node().SetLocalAngle(a);
}

} // namespace gild
