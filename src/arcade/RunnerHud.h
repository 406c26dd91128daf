#pragma once
// RunnerHud: what the run shows over the game: the score, a hint to jump for the first
// seconds, and the back key, which returns to the runner's menu.

#include "engine/Behaviour.h"

namespace gild {

class RunnerHud : public Behaviour {
public:
    void OnStart() override;
    void OnDrawGui(Gui& gui) override;

private:
    double startedAt_ = 0;
};

} // namespace gild
