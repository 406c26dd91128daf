#pragma once
// Panel: hides the result panel when the scene starts (Boundary shows it at game over).

#include "engine/Behaviour.h"

namespace gild {

class Panel : public Behaviour {
public:
    Node* panel = nullptr;

    void OnStart() override;
};

} // namespace gild
