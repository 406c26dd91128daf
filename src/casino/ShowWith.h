#pragma once
// ShowWith: shows `target` while this behaviour's node is shown, and hides it with it. Ties
// a game's world objects (the wheel) to its UI panel. The target should start hidden.

#include "engine/Behaviour.h"

namespace gild {

class Node;

class ShowWith : public Behaviour {
public:
    Node* target = nullptr;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace gild
