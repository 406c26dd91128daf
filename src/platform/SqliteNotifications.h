#pragma once
// SqliteNotifications: the game's local-notification service. Scheduled notifications and
// channels are kept in the saved-state file (prefs.sqlite3) in tables of their own
// (notify_channels, notify_scheduled), never among the player's keys, so they outlive the
// run and a crash.
//
// Delivery (Deliver): under the file's write lock, every notification whose time has come
// and that no process has delivered yet is shown — as a desktop notification
// (DesktopNotifier, libnotify, with the game's icon) and, in the game, as its in-game toast
// (`shown`) — and marked delivered only when one of them took it. With no notification
// daemon, `gildmere --deliver-notifications` (no toast) leaves it due, and the game shows
// it as a toast at its next start. The lock makes the game and the outside delivery take
// turns: each reminder is shown by one of them, once.
//
// `received` is raised by the game for each notification it scheduled this run once it is
// delivered, by whichever process: a town reminder that `--deliver-notifications` shows
// while the game runs still schedules its successor, once. Those that came due while the
// game was closed (before `openedAt`) are delivered without `received`.
//
// Send replaces a reminder of the same kind (channel and title) that is still waiting: it
// is marked superseded (never deleted, so ids are never reused), so however often the
// game schedules one there is one pending reminder of each kind.
//
// Bounds: one Deliver claims at most kDeliverAtOnce reminders, soonest first, in one
// transaction (the rest come at the next call, a second later in the game); Send keeps at
// most kMaxPending undelivered reminders and refuses more with an error line. Ids are
// 64-bit in the file; Send hands out only ids that fit an int.
//
// The file must already be the preference store's (the game opens the store first);
// OpenExisting() on a missing file gives no service, so a run of
// `--deliver-notifications` on a fresh data directory creates nothing.

#include "platform/Notifications.h"
#include "platform/SqlitePrefStoreDb.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace gild {

class DesktopNotifier;

struct SqliteNotificationsDef {
    std::filesystem::path file;     ///< the store file (prefs.sqlite3)
    std::function<int64_t()> clock; ///< local seconds now (required)
    bool desktop = true;            ///< also post desktop notifications
    bool inGame = true; ///< `shown` is presented (the game's toast); false: the desktop alone
};

class SqliteNotifications : public Notifications {
public:
    /// Opens the tables in an existing file (creating the tables when missing). Null with
    /// `error` when the file is missing or cannot be used.
    static std::unique_ptr<SqliteNotifications> OpenExisting(SqliteNotificationsDef def,
                                                             std::string& error);
    ~SqliteNotifications() override;

    void RegisterChannel(const NotificationChannel& channel) override;
    int Send(const NotificationDef& notification) override;
    std::vector<ScheduledNotification> Pending() const override;

    int Deliver() override;

    static constexpr int kDeliverAtOnce = 64;
    static constexpr int kMaxPending = 1000;

    /// When this service was opened (local seconds): the line between "came due while
    /// closed" and "came due while running".
    int64_t openedAt() const { return openedAt_; }

private:
    SqliteNotifications() = default;
    std::vector<ScheduledNotification> Due(int64_t now, int limit) const;
    /// The notifications sent this run that another process has delivered since.
    std::vector<int64_t> DeliveredElsewhere() const;

    SqliteNotificationsDef def_;
    SqliteDb db_;
    int64_t openedAt_ = 0;
    std::unique_ptr<DesktopNotifier> desktop_;
    bool failureLogged_ = false;
    std::vector<int64_t> sentHere_; // sent this run, not yet reported as received
};

} // namespace gild
