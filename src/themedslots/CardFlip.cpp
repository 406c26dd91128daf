/*
 * Turns a tap into animator switches and into the class-wide fields that BellaMini polls. A wrong
 * card raises `villan`, which cards watch in OnFrame to schedule their own turn-back.
 */
#include "themedslots/CardFlip.h"

#include "engine/anim/Animator.h"
#include "themedslots/BellaMini.h"

namespace gild {

void CardFlip::OnClick(int no) {
    if (cardanim) {
        cardanim->SetBool("flip", true);
        cardanim->SetBool("idle", false);
    }
    if (no == 1 || no == 2) {
        onetime = 0;
        BellaMini::villan = 0;
        BellaMini::whichcard = no;
        ++BellaMini::streak;
        // The second partner card leaves `previouscard` alone: tapping 1 and then 2 gives
        // previouscard 1 and whichcard 2, the match BellaMini looks for.
        if (BellaMini::streak != 2) {
            BellaMini::previouscard = BellaMini::whichcard;
        }
    } else if (no == 5) {
        BellaMini::alicewin = 1;
    } else {
        BellaMini::villan = 1;
        BellaMini::audioplay = 1;
        BellaMini::previouscard = 0;
        BellaMini::whichcard = 0;
        BellaMini::streak = 0;
        onetime = 0;
        CallLater(&CardFlip::idle, 1.0f);
    }
}

void CardFlip::OnFrame() {
    if (BellaMini::villan == 1 && onetime == 0) {
        BellaMini::audioplay = 1;
        BellaMini::streak = 0;
        CallLater(&CardFlip::idle, 1.0f);
        onetime = 1;
    }
}

void CardFlip::idle() {
    if (cardanim) {
        cardanim->SetBool("flip", false);
        cardanim->SetBool("idle", true);
    }
}

} // namespace gild
