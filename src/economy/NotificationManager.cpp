/*
 * Registers two channels and sends two reminders, each stamped with the current time plus a fixed
 * delay. Each step looks up the current notification service and does nothing when there is none.
 * The daily reminder is sent once per start, while the town reminder forms a chain: ScheduleTown
 * listens for the id it was given and calls itself again on delivery.
 */
#include "economy/NotificationManager.h"

#include "engine/Log.h"
#include "platform/Notifications.h"
#include "shell/DateText.h"

namespace gild {
namespace {

// The count is in GameClock's own ticks; the builders below add seconds to it, so the clock must
// tick in seconds.
int64_t NowSeconds() {
    return GameClock::Now().time_since_epoch().count();
}

constexpr const char* kIcon = "icon_0";

} // namespace

NotificationDef NotificationManager::DailyReward(int64_t from) {
    // The delay of 24 hours becomes 86400 seconds, so a `from` of 1000 fires at 87400.
    return {"Your daily reward is ready", "Claim your free coins now!",
            from + std::chrono::seconds(kDailyRewardDelay).count(), kIcon, DailyRewardChannelId};
}

NotificationDef NotificationManager::TownReminder(int64_t from) {
    return {"Cheers!", "Your Gildmere generated immense coins while you were away, Collect it now!",
            from + std::chrono::seconds(kTownReminderDelay).count(), kIcon,
            RegularNotificationChannelId};
}

void NotificationManager::OnStart() {
    // Channels come first because both reminders name one of them by id.
    CreateNotificationChannels();
    ScheduleDailyRewardNotification();
    Schedule15HourNotification();
}

void NotificationManager::CreateNotificationChannels() {
    Notifications* n = Notifications::Current();
    if (!n) {
        return;
    }
    n->RegisterChannel({DailyRewardChannelId, "Daily Reward Notifications",
                        "Notifications for daily rewards.", NotificationImportance::High});
    n->RegisterChannel({RegularNotificationChannelId, "Regular Notifications",
                        "Regular notifications every 15 hours.", NotificationImportance::High});
}

void NotificationManager::ScheduleDailyRewardNotification() {
    if (Notifications* n = Notifications::Current()) {
        n->Send(DailyReward(NowSeconds()));
    }
}

void NotificationManager::Schedule15HourNotification() {
    ScheduleTown();
}

void NotificationManager::ScheduleRepeatingNotification() {
    ScheduleTown();
}

void NotificationManager::Schedule15HourNotificationiOS() {}

// Static, so the delivery handler needs no NotificationManager object, only the id it copied.
void NotificationManager::ScheduleTown() {
    Notifications* n = Notifications::Current();
    if (!n) {
        return;
    }
    const int id = n->Send(TownReminder(NowSeconds()));
    // With id 0 there is no delivery to wait for, so the chain ends here.
    if (id == 0) {
        return;
    }
    // The handler outlives the scene that scheduled it: a reminder that arrives while the
    // player is elsewhere in the game still schedules the next one.
    n->received.AddListener([id](int delivered) {
        // Ties the handler to this one reminder; the nested call binds a new handler for the next
        // id.
        if (delivered == id) {
            ScheduleTown();
        }
    });
}

} // namespace gild
