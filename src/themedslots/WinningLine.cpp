/*
 * Decides whether one pay line has won and reports it to its machine. Enabling the line clears the
 * last result and schedules checkresult, which measures the run from the left, looks up its tier
 * and passes the multiplier to LineWon. Priority is not cleared between spins, and later checks
 * can depend on it.
 */
#include "themedslots/WinningLine.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/anim/Animator.h"
#include "themedslots/Detector.h"
#include "themedslots/SlotMachineCore.h"

namespace gild {

float WinningLine::TierMultiplier(std::string_view priority) {
    return static_cast<float>(TierTenths(priority)) / 10.0f;
}

int WinningLine::TierTenths(std::string_view priority) {
    if (priority == "Low") {
        return 1;
    }
    if (priority == "Medium") {
        return 3;
    }
    if (priority == "High") {
        return 5;
    }
    return 0;
}

std::string_view WinningLine::TierOf(std::string_view tag) {
    if (tag == "1" || tag == "2" || tag == "3") {
        return "Low";
    }
    if (tag == "4" || tag == "5" || tag == "6") {
        return "Medium";
    }
    if (tag == "7" || tag == "8") {
        return "High";
    }
    return {};
}

void WinningLine::OnStart() {
    streak = 1;
    lineanim = node().Get<Animator>();
}

void WinningLine::OnEnable() {
    streak = 1;
    checked = false;
    won = false;
    tenths = 0;
    hidesp();
    CallLater(&WinningLine::checkresult, 0.5f);
}

void WinningLine::hidesp() {
    if (sp) {
        sp->SetActive(false);
    }
}

void WinningLine::checkresult() {
    checked = true;
    if (!Ds[0]) {
        return;
    }
    const std::string& first = Ds[0]->BlockName;
    for (size_t k = 1; k < Ds.size(); ++k) {
        // A missing detector reads as an empty tag, which ends the run unless the first tag is
        // empty too.
        const std::string& tag = Ds[k] ? Ds[k]->BlockName : std::string();
        if (tag != first && tag != "wild") {
            break;
        }
        ++streak;
        IconName = first;
        if (const std::string_view tier = TierOf(first); !tier.empty()) {
            Priority = tier;
        }
    }
    if (streak < 3) {
        return;
    }
    if (sp) {
        sp->SetActive(true);
    }
    Log::Info("win");
    CallLater(&WinningLine::newanimation, 3.0f);
    won = true;
    // Tags 4, wild, 4, 7, 4 give a streak of 3 at Medium: 9 tenths here and about 0.9 in points.
    // The integer avoids float rounding.
    tenths = streak * TierTenths(Priority);
    points = static_cast<float>(streak) * TierMultiplier(Priority);
    if (machine) {
        machine->LineWon(points);
    }
}

void WinningLine::newanimation() {
    if (lineanim) {
        lineanim->SetBool(animationname, true);
    }
}

} // namespace gild
