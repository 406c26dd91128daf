#include "platform/SqliteNotifications.h"

#include "engine/Log.h"
#include "platform/DesktopNotifier.h"

#include <algorithm>
#include <climits>

namespace gild {
namespace {

// No AUTOINCREMENT: it would add SQLite's own sqlite_sequence table, which the store's
// layout check does not know; rows are never deleted, so ids are never reused anyway.
constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS notify_channels(id TEXT NOT NULL PRIMARY KEY, "
    "name TEXT NOT NULL, description TEXT NOT NULL, importance INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS notify_scheduled(id INTEGER PRIMARY KEY, "
    "channel TEXT NOT NULL, title TEXT NOT NULL, body TEXT NOT NULL, icon TEXT NOT NULL, "
    "fire_at INTEGER NOT NULL, delivered INTEGER NOT NULL DEFAULT 0);"
    "CREATE INDEX IF NOT EXISTS notify_due ON notify_scheduled(delivered, fire_at);";

// A NULL result becomes an empty text, because building a std::string from a null pointer is
// undefined. Column indexes start at 0, unlike the parameter numbers in BindText, which start at
// 1.
std::string Column(sqlite3_stmt* s, int i) {
    const unsigned char* t = sqlite3_column_text(s, i);
    return t ? reinterpret_cast<const char*>(t) : "";
}

// The reminders a "SELECT id, channel, title, body, icon, fire_at" statement reads.
std::vector<ScheduledNotification> ReadReminders(sqlite3_stmt* s) {
    std::vector<ScheduledNotification> out;
    while (sqlite3_step(s) == SQLITE_ROW) {
        ScheduledNotification n;
        n.id = sqlite3_column_int64(s, 0);
        n.def.channelId = Column(s, 1);
        n.def.title = Column(s, 2);
        n.def.text = Column(s, 3);
        n.def.largeIcon = Column(s, 4);
        n.def.fireAt = sqlite3_column_int64(s, 5);
        out.push_back(std::move(n));
    }
    return out;
}

// SQLITE_TRANSIENT makes SQLite take its own copy, so `v` need not outlive the call.
void BindText(sqlite3_stmt* s, int i, const std::string& v) {
    sqlite3_bind_text(s, i, v.c_str(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
}

} // namespace

std::unique_ptr<SqliteNotifications> SqliteNotifications::OpenExisting(SqliteNotificationsDef def,
                                                                       std::string& error) {
    std::error_code ec;
    // The error_code overload keeps a file system error from throwing; it simply counts as no
    // file.
    if (!std::filesystem::is_regular_file(def.file, ec)) {
        error = def.file.string() + " does not exist";
        return nullptr;
    }
    std::unique_ptr<SqliteNotifications> n(new SqliteNotifications());
    n->def_ = std::move(def);
    // Without SQLITE_OPEN_CREATE, a file that disappears after the check above is not created
    // anew.
    if (n->db_.Open(n->def_.file.string(), SQLITE_OPEN_READWRITE, &error) != SQLITE_OK) {
        return nullptr;
    }
    // Another connection may hold the write lock on this file, so statements wait up to 2000 ms
    // for it before failing as busy. This is set before the table creation, the first statement
    // that may need the lock.
    sqlite3_busy_timeout(n->db_.Get(), 2000);
    if (n->db_.Exec(kCreate) != SQLITE_OK) {
        error = "cannot keep notifications in " + n->def_.file.string() + ": " + n->db_.LastError();
        return nullptr;
    }
    n->openedAt_ = n->def_.clock();
    if (n->def_.desktop) {
        n->desktop_ = std::make_unique<DesktopNotifier>();
    }
    return n;
}

SqliteNotifications::~SqliteNotifications() {
    // A service installed after this one stays in place; only a pointer to this object is cleared,
    // so that it cannot dangle.
    if (Notifications::Current() == this) {
        Notifications::Install(nullptr);
    }
}

// Registering an id again updates its row in place, so a channel can be registered at every start
// with new wording and still have one row.
void SqliteNotifications::RegisterChannel(const NotificationChannel& c) {
    SqliteStmt s;
    if (s.Prepare(db_, "INSERT INTO notify_channels(id, name, description, importance) "
                       "VALUES(?1, ?2, ?3, ?4) ON CONFLICT(id) DO UPDATE SET "
                       "name = excluded.name, description = excluded.description, "
                       "importance = excluded.importance") != SQLITE_OK) {
        Log::Error("notification channel {} not kept: {}", c.id, db_.LastError());
        return;
    }
    BindText(s.Get(), 1, c.id);
    BindText(s.Get(), 2, c.name);
    BindText(s.Get(), 3, c.description);
    sqlite3_bind_int(s.Get(), 4, static_cast<int>(c.importance));
    if (sqlite3_step(s.Get()) != SQLITE_DONE) {
        Log::Error("notification channel {} not kept: {}", c.id, db_.LastError());
    }
}

int SqliteNotifications::Send(const NotificationDef& n) {
    // One waiting reminder of each kind: a newer one takes the place of the one waiting.
    SqliteStmt supersede;
    if (supersede.Prepare(db_, "UPDATE notify_scheduled SET delivered = 2 WHERE delivered = 0 "
                               "AND channel = ?1 AND title = ?2") == SQLITE_OK) {
        BindText(supersede.Get(), 1, n.channelId);
        BindText(supersede.Get(), 2, n.title);
        if (sqlite3_step(supersede.Get()) != SQLITE_DONE) {
            Log::Warn("notification \"{}\": the one waiting could not be replaced: {}", n.title,
                      db_.LastError());
        }
    }
    int rc = SQLITE_OK;
    const int64_t pending =
        db_.QueryInt("SELECT count(*) FROM notify_scheduled WHERE delivered = 0", &rc);
    if (rc == SQLITE_OK && pending >= kMaxPending) {
        Log::Error("notification \"{}\" not scheduled: {} reminders are waiting already", n.title,
                   pending);
        return 0;
    }
    SqliteStmt s;
    if (s.Prepare(db_, "INSERT INTO notify_scheduled(channel, title, body, icon, fire_at) "
                       "VALUES(?1, ?2, ?3, ?4, ?5)") != SQLITE_OK) {
        Log::Error("notification \"{}\" not scheduled: {}", n.title, db_.LastError());
        return 0;
    }
    BindText(s.Get(), 1, n.channelId);
    BindText(s.Get(), 2, n.title);
    BindText(s.Get(), 3, n.text);
    BindText(s.Get(), 4, n.largeIcon);
    sqlite3_bind_int64(s.Get(), 5, n.fireAt);
    if (sqlite3_step(s.Get()) != SQLITE_DONE) {
        Log::Error("notification \"{}\" not scheduled: {}", n.title, db_.LastError());
        return 0;
    }
    const int64_t id = sqlite3_last_insert_rowid(db_.Get());
    if (id > INT_MAX) {
        // Only a file edited by hand holds ids this high; an id the caller cannot hold
        // would name another reminder.
        SqliteStmt drop;
        if (drop.Prepare(db_, "DELETE FROM notify_scheduled WHERE id = ?1") == SQLITE_OK) {
            sqlite3_bind_int64(drop.Get(), 1, id);
            sqlite3_step(drop.Get());
        }
        Log::Error("notification \"{}\" not scheduled: the reminder ids in {} are used up", n.title,
                   def_.file.string());
        return 0;
    }
    sentHere_.push_back(id);
    return static_cast<int>(id);
}

std::vector<int64_t> SqliteNotifications::DeliveredElsewhere() const {
    std::vector<int64_t> out;
    SqliteStmt s;
    if (sentHere_.empty() ||
        s.Prepare(db_, "SELECT delivered FROM notify_scheduled WHERE id = ?1") != SQLITE_OK) {
        return out;
    }
    for (int64_t id : sentHere_) {
        sqlite3_bind_int64(s.Get(), 1, id);
        if (sqlite3_step(s.Get()) == SQLITE_ROW && sqlite3_column_int(s.Get(), 0) == 1) {
            out.push_back(id);
        }
        sqlite3_reset(s.Get());
    }
    return out;
}

std::vector<ScheduledNotification> SqliteNotifications::Pending() const {
    SqliteStmt s;
    if (s.Prepare(db_, "SELECT id, channel, title, body, icon, fire_at FROM notify_scheduled "
                       "WHERE delivered = 0 ORDER BY fire_at, id") != SQLITE_OK) {
        return {};
    }
    return ReadReminders(s.Get());
}

std::vector<ScheduledNotification> SqliteNotifications::Due(int64_t now, int limit) const {
    SqliteStmt s;
    if (s.Prepare(db_, "SELECT id, channel, title, body, icon, fire_at FROM notify_scheduled "
                       "WHERE delivered = 0 AND fire_at <= ?1 ORDER BY fire_at, id "
                       "LIMIT ?2") != SQLITE_OK) {
        return {};
    }
    sqlite3_bind_int64(s.Get(), 1, now);
    sqlite3_bind_int(s.Get(), 2, limit);
    return ReadReminders(s.Get());
}

int SqliteNotifications::Deliver() {
    const int64_t now = def_.clock();
    // One call shows and marks under one transaction: one write to the disk, however many.
    // BEGIN IMMEDIATE takes the write lock first, so what is read below is still undelivered
    // when it is shown and marked; the other process waits its turn and finds it delivered.
    if (db_.Exec("BEGIN IMMEDIATE") != SQLITE_OK) {
        if (!failureLogged_) {
            failureLogged_ = true;
            Log::Error("notifications cannot be marked delivered: {}", db_.LastError());
        }
        return 0;
    }
    std::vector<ScheduledNotification> delivered;
    SqliteStmt mark;
    if (mark.Prepare(db_, "UPDATE notify_scheduled SET delivered = 1 WHERE id = ?1 AND "
                          "delivered = 0") == SQLITE_OK) {
        for (ScheduledNotification& n : Due(now, kDeliverAtOnce)) {
            // Shown when the desktop took it or the game's toast will show it; otherwise it
            // stays due for the next look (the game's start, at the latest).
            const bool onDesktop = desktop_ && desktop_->Post(n.def.title, n.def.text);
            if (!onDesktop && !def_.inGame) {
                continue;
            }
            sqlite3_bind_int64(mark.Get(), 1, n.id);
            const bool marked =
                sqlite3_step(mark.Get()) == SQLITE_DONE && sqlite3_changes(db_.Get()) == 1;
            sqlite3_reset(mark.Get());
            if (marked) {
                delivered.push_back(std::move(n));
            }
        }
    }
    if (db_.Exec("COMMIT") != SQLITE_OK) {
        if (!failureLogged_) {
            failureLogged_ = true;
            Log::Error("notifications cannot be marked delivered: {}", db_.LastError());
        }
        db_.Exec("ROLLBACK");
        return 0;
    }
    for (const ScheduledNotification& n : delivered) {
        Log::Info("Notification {} delivered: {}", n.id, n.def.title);
        if (def_.inGame) {
            shown.Invoke(n.def);
        }
    }
    // Ours, delivered by us or by the other process: `received` once each. Those from
    // before this run (due while the game was closed) are not ours.
    std::vector<int64_t> done = DeliveredElsewhere();
    for (int64_t id : done) {
        sentHere_.erase(std::remove(sentHere_.begin(), sentHere_.end(), id), sentHere_.end());
    }
    for (int64_t id : done) {
        // Send hands out ids that fit an int; no listener knows a larger one.
        if (id <= INT_MAX) {
            received.Invoke(static_cast<int>(id));
        }
    }
    return static_cast<int>(delivered.size());
}

} // namespace gild
