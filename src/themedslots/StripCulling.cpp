/*
 * Switches each strip cell on or off by its distance from the window's centre, from the strip's
 * current height.
 */
#include "themedslots/StripCulling.h"

#include "engine/Node.h"

#include <cmath>

namespace gild {

void StripCulling::Cull() {
    const float y0 = node().localPosition.y;
    for (Node* c : cells) {
        // Adding the two local heights gives world y only if the strip's parent adds no vertical
        // offset or scale.
        const bool near = std::fabs(y0 + c->localPosition.y - centreY) < reach;
        if (c->activeSelf() != near) {
            c->SetActive(near);
        }
    }
}

} // namespace gild
