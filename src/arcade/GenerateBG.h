#pragma once
// GenerateBG: the runner's scrolling backdrop. A copy of the backdrop comes 0.03 s after
// the scene starts and then every 5 s; each moves left at 4 (MoveBG) and goes past x = -20.

#include "engine/Behaviour.h"

#include <functional>

namespace gild {

class Engine;
class Node;

class GenerateBG : public Behaviour {
public:
    std::function<Node*(Engine&)> BG; ///< the backdrop template

    void OnStart() override;

private:
    void Spawn();
};

} // namespace gild
