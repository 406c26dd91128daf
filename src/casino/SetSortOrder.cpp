/*
 * Copies layerID to the node's sprite once, at start; a node without a SpriteRenderer is left
 * alone.
 */
#include "casino/SetSortOrder.h"

#include "engine/Node.h"
#include "engine/render/SpriteRenderer.h"

namespace gild::Vorantis {

void SetSortOrder::OnStart() {
    if (SpriteRenderer* s = node().Get<SpriteRenderer>()) {
        s->sortingOrder = layerID;
    }
}

} // namespace gild::Vorantis
