/*
 * One second after it is enabled, this counts two kinds of symbols among the detectors, lights the
 * matching marks and opens a panel variant for three or more. The two checks keep separate counts
 * but share `Open` and `HideAll`. Their order matters: a short first count clears both sets of
 * marks, so `checkstreak` has to come before `checkstreak2` lights its own.
 */
#include "themedslots/monkeyminidetect.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/audio/AudioSource.h"
#include "themedslots/Detector.h"

namespace gild {

void monkeyminidetect::OnEnable() {
    // Both counts start from zero here because `checkstreak2` leaves its total standing when it
    // ends.
    streak = 0;
    streak2 = 0;
    HideAll(animated);
    HideAll(animated2);
    CallLater(&monkeyminidetect::checkstreak, 1.0f);
    CallLater(&monkeyminidetect::checkstreak2, 1.0f);
}

void monkeyminidetect::HideAll(std::array<Node*, 15>& marks) {
    for (Node* n : marks) {
        if (n) {
            n->SetActive(false);
        }
    }
}

void monkeyminidetect::Open(size_t variant, const AudioClipPtr& sound) {
    if (!minipanel) {
        return;
    }
    minipanel->SetActive(true);
    // A panel with too few children still opens, just without a variant.
    if (variant < minipanel->children().size()) {
        minipanel->children()[variant]->SetActive(true);
    }
    if (audio && sound) {
        audio->PlayOneShot(sound);
    }
}

void monkeyminidetect::checkstreak() {
    for (size_t k = 0; k < Ds.size(); ++k) {
        if (Ds[k] && Ds[k]->BlockName == "monkeymini") {
            ++streak;
            if (animated[k]) {
                animated[k]->SetActive(true);
            }
            Log::Info("streak {}", streak);
        }
    }
    if (streak <= 2) {
        HideAll(animated);
        HideAll(animated2);
    } else if (streak == 3) {
        Open(0, freespinsound1);
    } else if (streak == 4) {
        Open(1, freespinsound2);
    } else {
        Open(2, freespinsound3);
    }
    streak = 0;
}

void monkeyminidetect::checkstreak2() {
    for (size_t k = 0; k < Ds.size(); ++k) {
        if (Ds[k] && Ds[k]->BlockName == "monkeymini2") {
            ++streak2;
            if (animated2[k]) {
                animated2[k]->SetActive(true);
            }
            Log::Info("streak2 {}", streak2);
        }
    }
    if (streak2 <= 2) {
        HideAll(animated2);
    } else if (streak2 == 3) {
        Open(1, freespinsound2);
    } else {
        Open(2, freespinsound3);
    }
}

} // namespace gild
