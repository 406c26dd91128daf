/*
 * Passes a peg's trigger contact on to the current fortune wheel as a tick sound; without a wheel
 * the contact stays silent.
 */
#include "casino/DotForSound.h"

#include "casino/FortuneWheel.h"
#include "engine/Node.h"
#include "engine/render/SpriteRenderer.h"

namespace gild::Vorantis {

void DotForSound::OnWake() {
    if (!pointSprite) {
        pointSprite = node().Get<SpriteRenderer>();
    }
}

void DotForSound::OnTriggerEnter(const Contact2D&) {
    if (FortuneWheel* wheel = FortuneWheel::_instance) {
        wheel->PlayHitClip();
    }
}

} // namespace gild::Vorantis
