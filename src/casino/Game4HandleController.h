#pragma once
// Game4HandleController: the lucky spinner's handle. A click pulls it: the reels start and
// the game's buttons hide until the result is closed. A pull while the reels run does
// nothing; a pull the round refuses lets the handle spring back.

#include "engine/Behaviour.h"

namespace gild {

class Node;

class Game4HandleController : public Behaviour {
public:
    static Game4HandleController* instance;

    int number = 0;        // the bet read at the last pull
    Node* bttns = nullptr; // the game's buttons

    /// Pulls the handle; true when a round started.
    bool CallLuckySpin();

    void OnStart() override;
    void OnDestroy() override;
    void OnPointerClick(const struct PointerEvent&) override;
};

} // namespace gild
