/*
 * Passes this node's enable and disable on to target, skipping a target already being destroyed.
 */
#include "casino/ShowWith.h"

#include "engine/Node.h"

namespace gild {

void ShowWith::OnEnable() {
    if (target) {
        target->SetActive(true);
    }
}

void ShowWith::OnDisable() {
    if (target && !target->destroyPending()) {
        target->SetActive(false);
    }
}

} // namespace gild
