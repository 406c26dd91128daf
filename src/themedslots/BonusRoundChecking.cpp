/*
 * Counts the bonus symbols shortly after being enabled and, if there are enough, opens a bonus
 * panel after an announcement. The class-wide `bonusonetime` blocks a second opening until it is
 * set back to 0.
 */
#include "themedslots/BonusRoundChecking.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "themedslots/Detector.h"

namespace gild {

int BonusRoundChecking::bonusonetime = 0;

void BonusRoundChecking::OnEnable() {
    streak = 0;
    CallLater(&BonusRoundChecking::checkresult, 0.5f);
}

void BonusRoundChecking::checkresult() {
    for (Detector* d : Ds) {
        if (d && d->BlockName == "bonus") {
            ++streak;
        }
    }
    if (streak >= 3 && bonusonetime == 0) {
        Log::Info("Bonussssssss");
        if (Bonusimage) {
            Bonusimage->SetActive(false);
            Bonusimage->SetActive(true);
        }
        CallLater(&BonusRoundChecking::BonusActive, 3.0f);
        ++bonusonetime;
    }
}

void BonusRoundChecking::BonusActive() {
    // The main panel is hidden only when there is a bonus panel to replace it.
    if (!BonusPanels.empty() && BonusPanels[0]) {
        BonusPanels[0]->SetActive(true);
        if (MainPanel) {
            MainPanel->SetActive(false);
        }
    }
    if (Bonusimage) {
        Bonusimage->SetActive(false);
    }
}

} // namespace gild
