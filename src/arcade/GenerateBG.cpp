/*
 * Spawns backdrop copies on a repeating timer, doing nothing without a template.
 */
#include "arcade/GenerateBG.h"

#include "engine/Node.h"

namespace gild {

void GenerateBG::OnStart() {
    CallRepeating(&GenerateBG::Spawn, 0.03f, 5.0f);
}

void GenerateBG::Spawn() {
    if (BG) {
        BG(node().engine());
    }
}

} // namespace gild
