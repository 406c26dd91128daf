#pragma once
// PressFeedback: a control on this node shrinks to 0.96 while the pointer holds it down
// over it, and springs back when released, so a press reads even without the tint.

#include "engine/Behaviour.h"

namespace gild {

class Selectable;

class PressFeedback : public Behaviour {
public:
    /// The control watched (the first Selectable on the node when left null).
    Selectable* control = nullptr;
    /// Scale while pressed.
    float pressedScale = 0.96f;

    void OnWake() override;
    void OnFrame() override;
    void OnDisable() override;
};

} // namespace gild
