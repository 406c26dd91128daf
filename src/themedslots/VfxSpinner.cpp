/*
 * Advances the node's angle by speed times frame time, kept within one turn.
 */
#include "themedslots/VfxSpinner.h"

#include "engine/Node.h"
#include "engine/Time.h"

#include <cmath>

namespace gild {

void VfxSpinner::OnFrame() {
    node().SetLocalAngle(std::fmod(node().localAngle() + speed * Time::Delta(), 360.0f));
}

} // namespace gild
