/*
 * Runs the daily bonus strip from saved values. OnStart works out the day in play, paints the
 * marks and schedules the panel; ClaimReward pays that day, saves the claim and schedules
 * panelhide, which brings the menu back. The day in play is worked out once at the start, so a
 * panel left open past the 24 hours does not move on until the scene starts again.
 */
#include "economy/DailyRewardSystem.h"

#include "economy/EconomyUi.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Saturating.h"
#include "engine/ui/Selectable.h"
#include "shell/DateText.h"
#include "shell/HouseStyle.h"
#include "shell/SavedKeys.h"

#include <algorithm>
#include <chrono>

namespace gild {
namespace {

void Show(Node* n, bool on) {
    if (n) {
        n->SetActive(on);
    }
}

// Gives null for a day outside the list, which Show ignores, so a mark list shorter than the
// rewards is simply skipped.
Node* At(const std::vector<Node*>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[i] : nullptr;
}

} // namespace

int DailyRewardSystem::GetCurrentDay() const {
    const int last = saved::Get(saved::LastClaimedDay, saved::LastClaimedDay.neverClaimed);
    // An empty strip must leave here, because the clamp below would get an upper bound of -1,
    // under its lower bound of 0.
    if (last == saved::LastClaimedDay.neverClaimed || Days() == 0) {
        return 0;
    }
    const LocalTime claimed =
        DateText::Parse(saved::Get(saved::LastClaimedDate, DateText::Format(DateText::Earliest())));
    const auto days = std::chrono::floor<std::chrono::days>(GameClock::Now() - claimed).count();
    // With day 2 claimed last, 20 hours floor to 0 and keep day 2, while 30 hours or ten days give
    // day 3. On a seven-day strip, day 6 becomes 7 and is clamped back to 6, which is already
    // claimed, so nothing more is offered. A clock set back counts as no time passed.
    const int day = days <= 0 ? last : SaturatingAdd(last, 1);
    return std::clamp(day, 0, Days() - 1);
}

bool DailyRewardSystem::IsRewardAvailable() const {
    return saved::Get(saved::DayClaimed, currentDay, 0) == 0;
}

void DailyRewardSystem::OnStart() {
    if (saved::Get(saved::FirstTime, 0) == 1) {
        saved::Set(saved::FirstTime, 2);
        ShowTutorialPage(1);
        CallLater(&DailyRewardSystem::tutorialOff, 5.0f);
    }
    totalCoins = saved::Get(saved::Credit, saved::Credit.dailyReward);
    currentDay = GetCurrentDay();
    Log::Info("Current Day: {}", currentDay);
    for (int i = 0; i < Days(); ++i) {
        const bool claimed = saved::Get(saved::DayClaimed, i, 0) == 1;
        Log::Info("Day {} Claimed: {}", i, claimed ? "True" : "False");
        if (i < currentDay) {
            Mark(i, false, true);
        } else if (i > currentDay) {
            Mark(i, false, false);
        } else {
            Mark(i, !claimed, claimed);
            SetClaimable(!claimed);
        }
    }
    // This key is not FirstTime, which tracks the tutorial pages; the two names differ only in
    // case.
    if (saved::Get(saved::firsttime, 0) == 0) {
        saved::Set(saved::firsttime, 1);
        CallLater(&DailyRewardSystem::ShowRewardPanel, 1.0f);
    } else if (IsRewardAvailable()) {
        CallLater(&DailyRewardSystem::ShowRewardPanel, 2.0f);
    }
}

void DailyRewardSystem::ClaimReward() {
    if (currentDay < 0 || currentDay >= Days() || !IsRewardAvailable()) {
        return; // taken already (a second press before the button went grey)
    }
    economy_ui::Play(claimsound);
    const int32_t amount = dailyRewards[currentDay];
    // The balance is read now, not when the panel opened, so credit won meanwhile stays.
    totalCoins = saved::AddTo(saved::Credit, saved::Credit.dailyReward, amount);
    Log::Info("Daily reward: {} credit", amount);
    Mark(currentDay, false, true);
    // IsRewardAvailable reads this flag, so from here on a second press pays nothing.
    saved::Set(saved::DayClaimed, currentDay, 1);
    Log::Info("Day {} claimed and saved", currentDay);
    saved::Set(saved::LastClaimedDay, currentDay);
    saved::Set(saved::LastClaimedDate, DateText::Now());
    SetClaimable(false);
    CallLater(&DailyRewardSystem::panelhide, 1.5f);
}

void DailyRewardSystem::ShowRewardPanel() {
    Show(MainUI, false);
    Show(DailyrewardPanel, true);
}

void DailyRewardSystem::tutorialOff() {
    Show(TutorialPanel, false);
}

void DailyRewardSystem::panelhide() {
    ClosePanel();
    if (saved::Get(saved::FirstTime, 0) == 0) {
        saved::Set(saved::FirstTime, 1);
        ShowTutorialPage(0);
    }
}

void DailyRewardSystem::ClosePanel() {
    Show(MainUI, true);
    Show(DailyrewardPanel, false);
}

void DailyRewardSystem::Mark(int day, bool claimable, bool claimed) {
    Show(At(yellowObjects, day), claimable);
    Show(At(greenObjects, day), claimed);
}

void DailyRewardSystem::SetClaimable(bool on) {
    if (!claimButton) {
        return;
    }
    claimButton->interactable = on;
    house::SetButtonKind(claimButton, on ? house::ButtonKind::Green : house::ButtonKind::Disabled);
}

void DailyRewardSystem::ShowTutorialPage(int page) {
    if (!TutorialPanel) {
        return;
    }
    Show(TutorialPanel, true);
    // Setting both pages on each call hides the one shown before; a panel with fewer children is
    // accepted.
    for (int i = 0; i < 2 && i < static_cast<int>(TutorialPanel->children().size()); ++i) {
        Show(TutorialPanel->children()[i], i == page);
    }
}

} // namespace gild
