#include "shell/GlowPulse.h"

#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gild {

void GlowPulse::OnWake() {
    if (!target) {
        target = node().Get<Graphic>();
    }
}

void GlowPulse::OnFrame() {
    phase_ = std::fmod(phase_ + Time::Delta() / std::max(period, 0.01f), 1.0f);
    // 0 at the start of a breath, 1 at its top, eased both ways.
    const float t = 0.5f - 0.5f * std::cos(phase_ * 2.0f * std::numbers::pi_v<float>);
    if (target) {
        target->color.a = minAlpha + (maxAlpha - minAlpha) * t;
    }
    const float s = 1.0f + (maxScale - 1.0f) * t;
    node().localScale = {s, s, 1};
}

} // namespace gild
