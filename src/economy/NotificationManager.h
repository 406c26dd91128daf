#pragma once
// NotificationManager: schedules the game's two local reminders when its scene (home)
// starts — the daily-reward reminder one day ahead and the town reminder eight hours
// ahead — after registering both channels. A town reminder delivered while the game runs
// schedules its successor eight hours from then; one delivered while the game was closed
// does not. Nothing is stored among the player's keys: the reminders live in the
// notification service (Notifications), and nothing cancels earlier ones.

#include "engine/Behaviour.h"

#include <chrono>

namespace gild {

struct NotificationDef;

class NotificationManager : public Behaviour {
public:
    static constexpr const char* DailyRewardChannelId = "daily_reward_channel";
    static constexpr const char* RegularNotificationChannelId = "regular_notification_channel";
    static constexpr std::chrono::hours kDailyRewardDelay{24};
    static constexpr std::chrono::hours kTownReminderDelay{8};

    void CreateNotificationChannels();
    void ScheduleDailyRewardNotification();
    /// Sends the town reminder and binds a handler to its id that schedules the next one
    /// when it is delivered while the game runs.
    void Schedule15HourNotification();
    /// Does the same as Schedule15HourNotification.
    void ScheduleRepeatingNotification();
    /// The variant for platforms whose service needs other calls: does nothing here.
    void Schedule15HourNotificationiOS();

    /// The two reminders as they are sent, fired `from` the given local time (seconds).
    static NotificationDef DailyReward(int64_t from);
    static NotificationDef TownReminder(int64_t from);

    void OnStart() override;

private:
    static void ScheduleTown();
};

} // namespace gild
