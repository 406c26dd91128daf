#pragma once
// GlowPulse: a soft glow that breathes — its opacity (and, if asked, its size) rises and
// falls smoothly, one breath every `period` seconds, while the node is shown.

#include "engine/Behaviour.h"

namespace gild {

class Graphic;

class GlowPulse : public Behaviour {
public:
    /// The graphic whose opacity breathes (the node's own when null).
    Graphic* target = nullptr;
    float minAlpha = 0.35f;
    float maxAlpha = 0.9f;
    /// Scale at the top of a breath (1 = the size does not change).
    float maxScale = 1.0f;
    /// Seconds per breath.
    float period = 2.4f;

    void OnWake() override;
    void OnFrame() override;

private:
    float phase_ = 0;
};

} // namespace gild
