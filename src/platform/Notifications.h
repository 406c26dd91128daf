#pragma once
// Notifications: the local-notification service — channels, notifications scheduled for a
// time, and the event that reports a notification delivered while the game runs.
//
//   Notifications* n = Notifications::Current();
//   n->RegisterChannel({"daily_reward_channel", "Daily Reward Notifications", "...",
//                       NotificationImportance::High});
//   int id = n->Send({"Your daily reward is ready", "Claim your free coins now!",
//                     fireAt, "icon_0", "daily_reward_channel"});
//   n->received.AddListener([](int id) { ... });
//
// Times are local seconds since the epoch (the game clock's reading), so a player who
// moves the clock on sees the reminders that would have come by then.
//
// Contract: `received` runs on the main thread, once per notification delivered while the
// game runs; a notification that came due while the game was closed is delivered at the
// next start (or by `gildmere --deliver-notifications`) without `received`. Each
// notification is delivered once, whichever process delivers it.

#include "engine/Signal.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gild {

enum class NotificationImportance { Low, Default, High };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
};

struct NotificationDef {
    std::string title;
    std::string text;
    int64_t fireAt = 0; ///< local seconds since the epoch
    std::string largeIcon;
    std::string channelId;
};

struct ScheduledNotification {
    int64_t id = 0; ///< as kept in the file; those Send hands out fit an int

    NotificationDef def;
};

class Notifications {
public:
    virtual ~Notifications() = default;

    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    /// Schedules a notification; returns its id (> 0), or 0 when it could not be kept.
    virtual int Send(const NotificationDef& notification) = 0;
    /// The notifications not yet delivered, soonest first.
    virtual std::vector<ScheduledNotification> Pending() const = 0;
    /// Delivers every notification whose time has come; returns how many.
    virtual int Deliver() = 0;

    /// A notification delivered while the game runs, by id.
    Signal<int> received;
    /// Every delivered notification, for the game's own presentation (the toast).
    Signal<const NotificationDef&> shown;

    /// The service of the run, or nullptr when there is none.
    static Notifications* Current();
    /// Makes `service` (not owned; may be nullptr) the service of the run.
    static void Install(Notifications* service);
};

} // namespace gild
