/*
 * Pays the weekday's gold as soon as the scene starts, going by the saved weekday flags. The gold
 * is stored in OnStart before any button is pressed, so claimbutton has nothing left to pay.
 */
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

void DailyReward::OnStart() {
    const int today = Today();
    if (saved::Get(saved::Weekday[today], 0) == 0) {
        if (rewardpanel) {
            rewardpanel->SetActive(true);
        }
        for (int d = 0; d < 7; ++d) {
            saved::Set(saved::Weekday[d], d == today ? 1 : 0);
        }
        rewardcoins = kWeekdayGold[today];
        Log::Info("weekly login reward: {} gold", rewardcoins);
    }
    // Read before the addition, so `gold` holds the balance without today's grant.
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
