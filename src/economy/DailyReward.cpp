#include "economy/DailyReward.h"

#include "economy/EconomyUi.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Text.h"
#include "shell/DateText.h"
#include "shell/SavedKeys.h"

#include <chrono>
#include <string>

namespace gild {

int DailyReward::Today() {
    using namespace std::chrono;
    // Flooring drops the time of day, leaving a date. A Thursday encodes as 4 and returns 3, which
    // picks 200000 from kWeekdayGold.
    const weekday w{floor<days>(GameClock::Now())};
    return static_cast<int>(w.iso_encoding()) - 1; // ISO: Monday 1 .. Sunday 7
}

bool DailyReward::TodayIsDue() {
    using namespace std::chrono;
    if (!saved::Has(saved::WeeklyRewardDate)) {
        return saved::Get(saved::Weekday[Today()], 0) == 0; // a save from before the date
    }
    // Grants only move forward in calendar dates: a clock set back (a day, a week) finds
    // its date granted already, and the same date twice pays once.
    const auto last = floor<days>(DateText::Parse(saved::Get(saved::WeeklyRewardDate, "")));
    return floor<days>(GameClock::Now()) > last;
}

void DailyReward::OnStart() {
    const int today = Today();
    if (TodayIsDue()) {
        if (rewardpanel) {
            rewardpanel->SetActive(true);
        }
        for (int d = 0; d < 7; ++d) {
            saved::Set(saved::Weekday[d], d == today ? 1 : 0);
        }
        saved::Set(saved::WeeklyRewardDate, DateText::Now());
        rewardcoins = kWeekdayGold[today];
        Log::Info("weekly login reward: {} gold", rewardcoins);
    }
    gold = saved::Get(saved::NewAllGold, saved::NewAllGold.weeklyLogin);
    saved::AddTo(saved::NewAllGold, saved::NewAllGold.weeklyLogin, rewardcoins);
    if (rewardtext) {
        rewardtext->SetText(std::to_string(rewardcoins) + " COINS");
    }
}

void DailyReward::claimbutton() {
    if (rewardpanel) {
        rewardpanel->SetActive(false);
    }
    economy_ui::Play(bttnsound);
}

} // namespace gild
