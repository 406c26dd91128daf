/*
 * Plays the intro as a single coroutine, started each time the component is enabled. Every
 * co_await holds back the next stage until its pause or tween has finished, so the order of the
 * statements is the timeline: 0.3 + 1.0 + 0.3 + 0.8 + 2.0 + 0.8 = 5.2 seconds, which kLength must
 * match.
 */
#include "shell/IntroSequence.h"

#include "engine/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ParticleBurst.h"
#include "shell/Tween.h"

#include <algorithm>

namespace gild {

void IntroSequence::OnEnable() {
    StartRoutine(Play());
}

Routine IntroSequence::Play() {
    if (group) {
        group->alpha = 1;
    }
    if (logoGroup) {
        logoGroup->alpha = 0;
    }
    if (tagline) {
        tagline->alpha = 0;
    }
    co_await Seconds(0.3);
    co_await StartRoutine(Tween(
        1.0f,
        [this](float t) {
            if (logoGroup) {
                // EaseOutBack overshoots 1 before settling, so opacity is capped, reaching full at
                // 0.625, while the scale below may briefly exceed 1 for the pop.
                logoGroup->alpha = std::min(1.0f, t * 1.6f);
            }
            if (logo) {
                const float s = 0.6f + 0.4f * t;
                logo->localScale = {s, s, 1};
            }
        },
        Ease::EaseOutBack));
    if (coins) {
        coins->SetEnabled(true);
        coins->Play();
    }
    co_await Seconds(0.3);
    co_await StartRoutine(Tween(0.8f, [this](float t) {
        if (tagline) {
            tagline->alpha = t;
        }
    }));
    co_await Seconds(2.0);
    // The menu comes up under the fading intro and can be used at once.
    if (group) {
        group->blocksRaycasts = false;
    }
    co_await StartRoutine(Tween(
        0.8f,
        [this](float t) {
            if (group) {
                group->alpha = 1.0f - t;
            }
        },
        Ease::EaseInOut));
    node().SetActive(false);
}

} // namespace gild
