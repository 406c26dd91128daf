#pragma once
// scoreanimation: waits for the player's first touch. On the first frame with the pointer
// down it switches `sp` on (the balloons start coming), hides the start hint `infoText`
// and switches itself off, so a press on the result panel cannot start the balloons again.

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
