#include "casino/HeadTailAnimScript.h"

#include "engine/Node.h"
#include "engine/anim/Animator.h"

namespace gild {

HeadTailAnimScript* HeadTailAnimScript::instance = nullptr;

void HeadTailAnimScript::OnWake() {
    if (!anim) {
        anim = node().Get<Animator>();
    }
}

void HeadTailAnimScript::OnStart() {
    if (!instance) {
        instance = this;
    }
}

void HeadTailAnimScript::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void HeadTailAnimScript::PlayHeadTailAnimation() {
    if (!anim) {
        return;
    }
    anim->SetBool("IsHeadTail", true);
    // A second selection within 2.5 s keeps the banner up for its own full time.
    StopRoutine(hide_);
    hide_ = StartRoutine(HideLater());
}

Routine HeadTailAnimScript::HideLater() {
    co_await Seconds(kShowSeconds);
    anim->SetBool("IsHeadTail", false);
}

} // namespace gild
