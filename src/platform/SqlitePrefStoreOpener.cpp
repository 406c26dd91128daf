#include "platform/SqlitePrefStoreOpener.h"

#include "engine/Log.h"
#include "platform/SqlitePrefStoreFormat.h"

#include <cctype>
#include <cerrno>
#include <ctime>
#include <fmt/format.h>
#include <optional>
#include <system_error>
#include <time.h>
#include <unistd.h>

namespace gild {
namespace {

namespace fs = std::filesystem;

// The main connection waits for a lock held by the background checkpointer (a RESTART
// checkpoint holds commits back for a few milliseconds) in steps of 100 us, up to 1 s.
// SQLite's own busy timeout sleeps 1, 2, 5, 10 ... ms and would overshoot by that much.
constexpr long kBusyStepNs = 100'000;
constexpr int kBusySteps = 10'000;

int WaitBriefly(void* /*unused*/, int calls) {
    if (calls >= kBusySteps) {
        return 0;
    }
    const timespec step{0, kBusyStepNs};
    nanosleep(&step, nullptr);
    return 1;
}

// Refuses: the file reads, but something in the file itself keeps it from ever being
// written (or checked): retrying can never help, so its values move to a fresh file.
enum class Verdict { Ok, Damaged, Unusable, Refuses };

struct Attempt {
    Verdict verdict = Verdict::Ok;
    std::string reason;
    bool full = false;    // failed for lack of space: worth trying again once there is room
    bool read = false;    // `values` are what the file holds (it was read and checked)
    int code = SQLITE_OK; // the SQLite result code of the failure
    std::string step;     // the step that failed
    SqliteDb db;
    PrefsMap values;
};

Attempt Fail(Verdict verdict, std::string reason) {
    Attempt a;
    a.verdict = verdict;
    a.reason = std::move(reason);
    return a;
}

bool OutOfSpace(int rc, const SqliteDb& db) {
    const int err = db ? sqlite3_system_errno(db.Get()) : 0;
    return (rc & 0xff) == SQLITE_FULL || err == ENOSPC || err == EDQUOT;
}

Attempt FailFromCode(int rc, const SqliteDb& db, const char* step) {
    Attempt a = Fail(SqliteIsDamage(rc) ? Verdict::Damaged : Verdict::Unusable,
                     fmt::format("{}: {}", step, db.LastError()));
    a.full = OutOfSpace(rc, db);
    a.code = rc;
    a.step = step;
    return a;
}

// The codes that say the file cannot be read right now (permissions, locks, I/O, space,
// memory), as opposed to what it holds. While the file is only being read and checked,
// every other failure ("unsupported file format", a schema SQLite cannot parse) means
// SQLite cannot read it as ours: the file is damaged.
bool IsEnvironment(int rc) {
    switch (rc & 0xff) {
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_FULL:
    case SQLITE_NOMEM:
    case SQLITE_INTERRUPT:
    case SQLITE_AUTH:
    case SQLITE_NOLFS:
    case SQLITE_PROTOCOL:
        return true;
    default:
        return false;
    }
}

Attempt FailFromRead(int rc, const SqliteDb& db, const char* step) {
    Attempt a = FailFromCode(rc, db, step);
    if (!IsEnvironment(rc)) {
        a.verdict = Verdict::Damaged;
    }
    return a;
}

fs::path Sibling(const fs::path& file, const char* suffix) {
    return fs::path(file.string() + suffix);
}

uintmax_t SizeOr0(const fs::path& p) {
    std::error_code ec;
    const uintmax_t size = fs::file_size(p, ec);
    return ec ? 0 : size;
}

// SQLite discards a log next to an empty or missing database file; such a log was not
// written by this store (it writes the database header before any log frame).
std::optional<std::string> OrphanLog(const fs::path& file) {
    if (SizeOr0(Sibling(file, "-wal")) > 0 && SizeOr0(file) == 0) {
        return "an empty or missing database file next to a non-empty write-ahead log";
    }
    return std::nullopt;
}

// Runs PRAGMA quick_check; empty result = ok, else the first problem reported.
std::optional<Attempt> QuickCheck(SqliteDb& db) {
    SqliteStmt stmt;
    int rc = stmt.Prepare(db, "PRAGMA quick_check");
    if (rc != SQLITE_OK) {
        return FailFromRead(rc, db, "quick_check");
    }
    rc = sqlite3_step(stmt.Get());
    if (rc != SQLITE_ROW) {
        return FailFromRead(rc, db, "quick_check");
    }
    const auto* first = sqlite3_column_text(stmt.Get(), 0);
    std::string line = first != nullptr ? reinterpret_cast<const char*>(first) : "";
    if (line != "ok") {
        return Fail(Verdict::Damaged, "quick_check: " + line);
    }
    return std::nullopt;
}

std::optional<Attempt> CreateSchema(SqliteDb& db) {
    const std::string sql =
        fmt::format("BEGIN IMMEDIATE; {}; PRAGMA application_id={}; "
                    "PRAGMA user_version={}; COMMIT",
                    SqlitePrefStoreFormat::kCreateTable, SqlitePrefStoreFormat::kApplicationId,
                    SqlitePrefStoreFormat::kVersion);
    const int rc = db.Exec(sql.c_str());
    if (rc != SQLITE_OK) {
        Attempt fail = FailFromCode(rc, db, "creating the table");
        if (sqlite3_get_autocommit(db.Get()) == 0) {
            db.Exec("ROLLBACK");
        }
        return fail;
    }
    return std::nullopt;
}

bool IsCompanion(const std::string& name) {
    return name.starts_with(SqlitePrefStoreFormat::kCompanionPrefix);
}

// Every object of the schema must be the store's own: the table `prefs` exactly as this
// store creates it, and the reminders' tables (named notify_*) with their indexes. A
// trigger or a view, whatever its name and table, would run code on the store's writes
// or reads (a trigger on prefs can rewrite the wallet or make every commit fail): refused.
std::optional<Attempt> CheckObjects(SqliteDb& db) {
    SqliteStmt stmt;
    int rc = stmt.Prepare(db, "SELECT type, name, tbl_name, sql FROM sqlite_schema");
    bool havePrefs = false;
    auto text = [&stmt](int column) {
        const auto* t = sqlite3_column_text(stmt.Get(), column);
        return t != nullptr ? std::string(reinterpret_cast<const char*>(t)) : std::string();
    };
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt.Get())) == SQLITE_ROW) {
        const std::string type = text(0);
        const std::string name = text(1);
        const std::string table = text(2);
        const std::string sql = text(3);
        rc = SQLITE_OK;
        if (type == "table" && name == "prefs" && sql == SqlitePrefStoreFormat::kCreateTable) {
            havePrefs = true;
            continue;
        }
        const bool companionIndex =
            type == "index" && IsCompanion(table) &&
            (IsCompanion(name) || name.starts_with(std::string("sqlite_autoindex_") +
                                                   SqlitePrefStoreFormat::kCompanionPrefix));
        if ((type == "table" && IsCompanion(name) && table == name) || companionIndex) {
            continue;
        }
        return Fail(Verdict::Damaged,
                    fmt::format("unexpected {} \"{}\" on \"{}\": {}", type.substr(0, 16),
                                name.substr(0, 64), table.substr(0, 64), sql.substr(0, 200)));
    }
    if (rc != SQLITE_DONE) {
        return FailFromRead(rc, db, "reading the schema");
    }
    if (!havePrefs) {
        return Fail(Verdict::Damaged, "no table prefs of this store");
    }
    return std::nullopt;
}

// Accepts exactly the layout of SqlitePrefStoreFormat. Reads only: a file that turns out
// not to be ours must be set aside as it was. `*empty` says the database has no tables yet.
std::optional<Attempt> CheckSchema(SqliteDb& db, bool* empty) {
    int rc = SQLITE_OK;
    const int64_t objects = db.QueryInt("SELECT count(*) FROM sqlite_schema", &rc);
    if (rc != SQLITE_OK) {
        return FailFromRead(rc, db, "reading the schema");
    }
    const int64_t app = db.QueryInt("PRAGMA application_id", &rc);
    const int64_t version = rc == SQLITE_OK ? db.QueryInt("PRAGMA user_version", &rc) : 0;
    if (rc != SQLITE_OK) {
        return FailFromRead(rc, db, "reading the header");
    }
    *empty = objects == 0 && app == 0 && version == 0;
    if (*empty) {
        return std::nullopt;
    }
    if (app != SqlitePrefStoreFormat::kApplicationId) {
        return Fail(Verdict::Damaged,
                    fmt::format("a database of another program (application_id {:#x})", app));
    }
    if (version != SqlitePrefStoreFormat::kVersion) {
        return Fail(Verdict::Damaged, fmt::format("store format version {}, this build reads "
                                                  "version {}",
                                                  version, SqlitePrefStoreFormat::kVersion));
    }
    // Keys and texts are read back as their stored bytes: only a UTF-8 database gives back
    // the bytes that were written.
    const std::string encoding = db.QueryText("PRAGMA encoding", &rc);
    if (rc != SQLITE_OK) {
        return FailFromRead(rc, db, "reading the header");
    }
    if (encoding != "UTF-8") {
        return Fail(Verdict::Damaged, "a database in " + encoding + " instead of UTF-8");
    }
    return CheckObjects(db);
}

// Reads every row. The scan walks the table's tree in key order, so each key must sort
// strictly after the one before (BINARY collation: bytes, then length). A tree whose rows
// are out of order passes quick_check, yet SQLite would write a changed key beside its old
// row and a later start would read either one: such a file is damaged.
std::optional<Attempt> LoadRows(SqliteDb& db, PrefsMap& values) {
    SqliteStmt stmt;
    int rc = stmt.Prepare(db, SqlitePrefStoreFormat::kSelectRows);
    std::string previous;
    bool first = true;
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt.Get())) == SQLITE_ROW) {
        std::string why;
        auto row = SqlitePrefStoreFormat::ReadRow(stmt.Get(), &why);
        if (!row) {
            return Fail(Verdict::Damaged, why);
        }
        if (!first && !(previous < row->first)) {
            return Fail(Verdict::Damaged,
                        previous == row->first
                            ? "the key \"" + row->first.substr(0, 64) + "\" is stored twice"
                            : "rows out of key order (a damaged table)");
        }
        first = false;
        previous = row->first;
        values.Set(row->first, std::move(row->second));
        rc = SQLITE_OK;
    }
    if (rc != SQLITE_DONE) {
        return FailFromRead(rc, db, "reading the rows");
    }
    return std::nullopt;
}

std::optional<Attempt> Configure(SqliteDb& db, int maxPageCount) {
    // No journal_size_limit: cutting the log back would truncate a file of megabytes on
    // the commit that rewinds it, a wait of many milliseconds on the frame. The log keeps
    // its largest size until Close empties it.
    int rc = db.Exec("PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0");
    if (rc == SQLITE_OK && maxPageCount > 0) {
        rc = db.Exec(fmt::format("PRAGMA max_page_count={}", maxPageCount).c_str());
    }
    if (rc != SQLITE_OK) {
        return FailFromCode(rc, db, "configuring the connection");
    }
    return std::nullopt;
}

// SQLite refuses writes although the file and its folder may be written: the reason is in
// the file (a write version above 2 in its header) and stays at every attempt.
bool RefusedByTheFile(int rc, const fs::path& file) {
    return (rc & 0xff) == SQLITE_READONLY && ::access(file.c_str(), W_OK) == 0 &&
           ::access(file.parent_path().c_str(), W_OK) == 0;
}

Attempt TryOpen(const fs::path& file, int maxPageCount) {
    if (auto orphan = OrphanLog(file)) {
        return Fail(Verdict::Damaged, *orphan);
    }
    Attempt a;
    std::string error;
    if (a.db.Open(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                  &error) != SQLITE_OK) {
        return Fail(Verdict::Unusable, error);
    }
    // Until the file is known good, closing must not checkpoint a foreign log into it.
    sqlite3_db_config(a.db.Get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_handler(a.db.Get(), &WaitBriefly, nullptr);
    if (sqlite3_db_readonly(a.db.Get(), "main") == 1) {
        return Fail(Verdict::Unusable, "the file is read-only");
    }
    // Everything up to LoadRows only reads, so a bad file is set aside exactly as found.
    bool empty = false;
    if (auto fail = QuickCheck(a.db)) {
        return std::move(*fail);
    }
    if (auto fail = CheckSchema(a.db, &empty)) {
        return std::move(*fail);
    }
    if (!empty) {
        if (auto fail = LoadRows(a.db, a.values)) {
            return std::move(*fail);
        }
    }
    a.read = true;
    // From here on the file is known good and its values are read: a failure to set up
    // writing (no room for the log, a read-only file system) keeps them.
    auto keepValues = [&a, &file](Attempt fail) {
        fail.values = std::move(a.values);
        fail.read = true;
        fail.verdict = RefusedByTheFile(fail.code, file) ? Verdict::Refuses : Verdict::Unusable;
        return fail;
    };
    int rc = SQLITE_OK;
    const std::string mode = a.db.QueryText("PRAGMA journal_mode=WAL", &rc);
    if (rc != SQLITE_OK) {
        return keepValues(FailFromCode(rc, a.db, "switching to the write-ahead log"));
    }
    if (mode != "wal") {
        Log::Warn("preference store {}: journal mode is {} instead of wal; frames stay atomic "
                  "but each commit waits for the disk",
                  file.string(), mode);
    }
    if (empty) {
        if (auto fail = CreateSchema(a.db)) {
            return keepValues(std::move(*fail));
        }
    }
    if (auto fail = Configure(a.db, maxPageCount)) {
        return keepValues(std::move(*fail));
    }
    // A header can make SQLite refuse every write though the file and its folder can be
    // written: find out now, not at the first commit. A write rolled back needs no room.
    const std::string probe =
        fmt::format("BEGIN IMMEDIATE; PRAGMA user_version={}", SqlitePrefStoreFormat::kVersion);
    rc = a.db.Exec(probe.c_str());
    std::optional<Attempt> refused;
    if (rc != SQLITE_OK) {
        refused = FailFromCode(rc, a.db, "trying a write");
    }
    if (sqlite3_get_autocommit(a.db.Get()) == 0) {
        a.db.Exec("ROLLBACK");
    }
    if (refused) {
        return keepValues(std::move(*refused));
    }
    sqlite3_db_config(a.db.Get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return a;
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &utc);
    return buf;
}

// Renames the file and its siblings to a free "<file>.corrupt-<time>[-n]" name. The log
// and index go first: the database must never end up in place next to a foreign log.
std::optional<fs::path> SetAside(const fs::path& file, std::string* error) {
    const std::string stem = file.string() + ".corrupt-" + UtcStamp();
    std::string target = stem;
    for (int n = 2; fs::exists(target) || fs::exists(target + "-wal"); ++n) {
        target = fmt::format("{}-{}", stem, n);
    }
    for (const char* suffix : {"-wal", "-shm", ""}) {
        const fs::path from = Sibling(file, suffix);
        std::error_code ec;
        if (!fs::exists(from, ec)) {
            continue;
        }
        fs::rename(from, target + suffix, ec);
        if (ec) {
            *error = fmt::format("renaming {}: {}", from.string(), ec.message());
            return std::nullopt;
        }
    }
    return fs::path(target);
}

std::string FileUri(const fs::path& file, const char* query) {
    std::string uri = "file:";
    for (unsigned char c : file.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += fmt::format("%{:02X}", c);
        }
    }
    return uri + query;
}

// Best effort for a store that cannot be written: the values as they are on disk; none
// when they cannot be read.
std::optional<PrefsMap> LoadReadOnly(const fs::path& file, bool say) {
    if (SizeOr0(file) == 0) {
        return PrefsMap{};
    }
    // An empty log (what a start on a full disk leaves) holds nothing to miss.
    const bool hasLog = SizeOr0(Sibling(file, "-wal")) > 0;
    // A reader needs the log's index (-shm) at its full size. A game killed while it grew
    // the index leaves it short, and on a full disk no reader can grow it: readonly_shm
    // then has SQLite rebuild the index in memory from the log, which it reads as it is.
    for (const char* query : {"?mode=ro", "?mode=ro&readonly_shm=1", "?immutable=1"}) {
        if (hasLog && std::string_view(query) == "?immutable=1") {
            break; // immutable would ignore the log and show stale values
        }
        SqliteDb db;
        if (db.Open(FileUri(file, query), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
            SQLITE_OK) {
            continue;
        }
        PrefsMap loaded;
        if (!LoadRows(db, loaded)) {
            if (say) {
                Log::Info("preference store {}: read {} keys without write access", file.string(),
                          loaded.Size());
            }
            return loaded;
        }
    }
    return std::nullopt;
}

// A file that can never be written (or checked): its values go into a fresh store, and
// the file is set aside as a damaged one.
SqlitePrefStoreOpened Salvage(const fs::path& file, int maxPageCount, Attempt a) {
    a.db.Close();
    std::optional<PrefsMap> values =
        a.read ? std::optional<PrefsMap>(std::move(a.values)) : LoadReadOnly(file, false);
    std::string error;
    const auto aside = SetAside(file, &error);
    SqlitePrefStoreOpened opened;
    if (!aside) {
        opened.values = values ? std::move(*values) : PrefsMap{};
        Log::Error("preference store {} can never be written ({}) and could not be moved "
                   "aside ({}); this run keeps preferences in memory only",
                   file.string(), a.reason, error);
        return opened;
    }
    Attempt fresh = TryOpen(file, maxPageCount);
    const size_t carried = values ? values->Size() : 0;
    opened.values = values ? std::move(*values) : PrefsMap{};
    if (fresh.verdict != Verdict::Ok) {
        Log::Error("preference store {} can never be written ({}); moved it aside to {}, but "
                   "a fresh store cannot be written either ({}); this run keeps its {} "
                   "values in memory only",
                   file.string(), a.reason, aside->string(), fresh.reason, carried);
        return opened;
    }
    Log::Error("preference store {} can never be written ({}); moved it aside to {} and "
               "carried {} values into a fresh store{}",
               file.string(), a.reason, aside->string(), carried,
               values ? "" : " (none could be read)");
    opened.db = std::move(fresh.db);
    opened.writeValues = carried > 0;
    return opened;
}

} // namespace

SqlitePrefStoreOpened SqlitePrefStoreOpener::Open(const fs::path& file, int maxPageCount) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    Attempt a = ec ? Fail(Verdict::Unusable, "creating the folder: " + ec.message())
                   : TryOpen(file, maxPageCount);
    if (a.verdict == Verdict::Unusable && !a.read && (a.code & 0xff) == SQLITE_NOMEM) {
        // Memory may be short for a moment; a file that makes SQLite run out of memory
        // fails the same way again.
        a.db.Close();
        Attempt again = TryOpen(file, maxPageCount);
        if (again.verdict == Verdict::Unusable && again.code == a.code && again.step == a.step) {
            again.verdict = Verdict::Refuses;
            again.reason += ", at every attempt";
        }
        a = std::move(again);
    }
    if (a.verdict == Verdict::Refuses) {
        return Salvage(file, maxPageCount, std::move(a));
    }
    if (a.verdict == Verdict::Damaged) {
        a.db.Close();
        std::string error;
        const auto aside = SetAside(file, &error);
        if (!aside) {
            Log::Error("preference store {} is not a valid store ({}) and could not be moved "
                       "aside ({}); it is left untouched and this run keeps preferences in "
                       "memory only",
                       file.string(), a.reason, error);
            return {};
        }
        Log::Error("preference store {} is not a valid store ({}); moved it aside to {} and "
                   "started an empty store",
                   file.string(), a.reason, aside->string());
        a = TryOpen(file, maxPageCount);
        if (a.verdict == Verdict::Damaged) {
            a.verdict = Verdict::Unusable;
        }
    }
    if (a.verdict == Verdict::Unusable) {
        SqlitePrefStoreOpened opened;
        std::optional<PrefsMap> onDisk =
            a.read ? std::optional<PrefsMap>(std::move(a.values)) : LoadReadOnly(file, true);
        // Room may free up while the game runs; the store opens again then. Only when the
        // values on disk were read: writing the run's keys over values it never saw would
        // lose them.
        opened.reopenWhenThereIsRoom = a.full && onDisk.has_value();
        opened.values = onDisk ? std::move(*onDisk) : PrefsMap{};
        Log::Error("cannot write the preference store {} ({}); this run keeps preferences in "
                   "memory{}",
                   file.string(), a.reason,
                   opened.reopenWhenThereIsRoom ? " and tries again as the disk has room"
                                                : " only");
        return opened;
    }
    return {std::move(a.db), std::move(a.values)};
}

SqlitePrefStoreOpened SqlitePrefStoreOpener::Reopen(const fs::path& file, int maxPageCount) {
    Attempt a = TryOpen(file, maxPageCount);
    if (a.verdict != Verdict::Ok) {
        return {};
    }
    return {std::move(a.db), std::move(a.values)};
}

} // namespace gild
