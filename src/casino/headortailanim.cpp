/*
 * Switches up to two animators off on a press and on at each enable, skipping any left null.
 */
#include "casino/headortailanim.h"

#include "engine/anim/Animator.h"

namespace gild {

void headortailanim::onpress() {
    for (Animator* a : {anim1, anim2}) {
        if (a) {
            a->SetEnabled(false);
        }
    }
}

void headortailanim::OnEnable() {
    for (Animator* a : {anim1, anim2}) {
        if (a) {
            a->SetEnabled(true);
        }
    }
}

} // namespace gild
