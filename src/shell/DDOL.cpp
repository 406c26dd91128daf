/*
 * Marks the node persistent at start, through the node's own Persist.
 */
#include "shell/DDOL.h"

#include "engine/Node.h"

namespace gild {

void DDOL::OnStart() {
    node().Persist();
}

} // namespace gild
