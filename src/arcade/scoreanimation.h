#pragma once
// scoreanimation: waits for the player's first touch. On any frame with the pointer down
// it switches `sp` on (the balloons start coming) and hides the start hint `infoText`.

#include "engine/Behaviour.h"

namespace gild {

class Spawn;

class scoreanimation : public Behaviour {
public:
    Spawn* sp = nullptr;
    Node* infoText = nullptr;

    void OnFrame() override;
};

} // namespace gild
