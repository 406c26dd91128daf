/*
 * Keeps preferences in a table in memory and copies changed keys to a SQLite file in batches.
 * Reads use the table alone; a setter updates it and notes the key as dirty, and the frame commit
 * or an explicit save writes the dirty keys in one transaction. Dirty keys are dropped only after
 * a successful commit, so a failed write is simply tried again later. Each commit also reports the
 * log's size, which may wake the background checkpointer. Closing stops that thread before folding
 * the log into the database file.
 */
#include "platform/SqlitePrefStore.h"

#include "engine/Log.h"
#include "platform/SqlitePrefStoreFormat.h"
#include "platform/SqlitePrefStoreOpener.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace gild {
namespace {

constexpr int kLongestRetryGap = 256;
// A log this many times the checkpoint size means passive checkpoints cannot catch up.
constexpr int kCatchUpFactor = 8;

// fsync of any descriptor flushes the whole file, including what SQLite's descriptor wrote.
bool FlushPath(const std::string& path, int flags, std::string* why) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) {
        *why = "opening " + path + ": " + std::strerror(errno);
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    if (!ok) {
        *why = "flushing " + path + ": " + std::strerror(errno);
    }
    ::close(fd);
    return ok;
}

// The kinds are compared first, so std::get on b cannot throw. Comparing bits also makes a NaN
// equal to itself, so setting the same NaN every frame writes nothing; with == it would count as a
// change each time.
bool SameValue(const PrefsValue& a, const PrefsValue& b) {
    if (a.index() != b.index()) {
        return false;
    }
    if (const auto* f = std::get_if<float>(&a)) {
        return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
    }
    return a == b;
}

} // namespace

SqlitePrefStore::SqlitePrefStore(const SqlitePrefStoreDef& def)
    : file_(def.dataDir / kFileName), checkpointPages_(std::max(1, def.checkpointPages)),
      maxPageCount_(def.maxPageCount) {
    SqlitePrefStoreOpened opened = SqlitePrefStoreOpener::Open(file_, maxPageCount_);
    map_ = std::move(opened.values);
    db_ = std::move(opened.db);
    if (!db_) {
        // A full disk at start: the values on disk are shown, and the keys the run sets
        // wait as after a failed commit until the store can be opened for writing.
        reopening_ = opened.reopenWhenThereIsRoom;
        // IsWriting is false from the start, yet framesToSkip_ is still 0, so the first
        // CommitFrame with a changed key tries to open the store at once.
        failing_ = reopening_;
        return;
    }
    std::string why;
    if (!StartWriting(&why)) {
        Log::Error("cannot write the preference store {} ({}); this run keeps preferences in "
                   "memory only",
                   file_.string(), why);
        return;
    }
    if (opened.writeValues) {
        // Carried over from a file set aside: the fresh file receives them all at once.
        for (std::string& key : map_.Keys()) {
            dirty_.insert(std::move(key));
        }
        Commit(true);
    }
}

bool SqlitePrefStore::StartWriting(std::string* why) {
    if (replace_.Prepare(db_, SqlitePrefStoreFormat::kReplaceRow) != SQLITE_OK) {
        *why = db_.LastError();
        // With db_ closed and reopening_ false, Set stops collecting dirty keys and the commit
        // calls return early.
        db_.Close();
        return false;
    }
    // SQLite has one slot for this hook and its automatic checkpoint, so registering ours keeps
    // checkpoints off the committing thread.
    sqlite3_wal_hook(db_.Get(), &SqlitePrefStore::OnLogGrew, this);
    // With the default 1000 pages, catching up begins at 8000. If the thread cannot start, writing
    // goes on and the log is folded in by Close.
    checkpointer_.Start(file_.string(), checkpointPages_ * kCatchUpFactor);
    return true;
}

// Takes only a connection and leaves map_ alone, since it may hold newer values than the file. On
// failure reopening_ stays true, so the next commit tries again.
bool SqlitePrefStore::Reopen(std::string* why) {
    db_ = std::move(SqlitePrefStoreOpener::Reopen(file_, maxPageCount_).db);
    if (!db_) {
        *why = "the store still cannot be opened for writing";
        return false;
    }
    if (!StartWriting(why)) {
        return false;
    }
    reopening_ = false;
    return true;
}

SqlitePrefStore::~SqlitePrefStore() {
    Close();
}

int32_t SqlitePrefStore::GetInt(const std::string& key, int32_t def) const {
    return map_.GetInt(key, def);
}

void SqlitePrefStore::SetInt(const std::string& key, int32_t v) {
    Set(key, v);
}

float SqlitePrefStore::GetFloat(const std::string& key, float def) const {
    return map_.GetFloat(key, def);
}

void SqlitePrefStore::SetFloat(const std::string& key, float v) {
    Set(key, v);
}

std::string SqlitePrefStore::GetString(const std::string& key, const std::string& def) const {
    return map_.GetString(key, def);
}

void SqlitePrefStore::SetString(const std::string& key, const std::string& v) {
    Set(key, v);
}

bool SqlitePrefStore::HasKey(const std::string& key) const {
    return map_.HasKey(key);
}

void SqlitePrefStore::Set(const std::string& key, PrefsValue value) {
    // Storing the value a key already holds (a score reset to 0 every frame) writes
    // nothing. Floats compare by bit pattern, so -0 over 0 or a new NaN payload is a change.
    const PrefsValue* old = map_.Find(key);
    if (old != nullptr && SameValue(*old, value)) {
        return;
    }
    // Without a store to write to, now or later, the key is not marked; dirty_ would otherwise
    // grow with nothing to empty it. The map still changes, so reads see the new value.
    if (map_.Set(key, std::move(value)) && (db_ || reopening_) && !closed_) {
        dirty_.insert(key);
    }
}

void SqlitePrefStore::CommitFrame() {
    if (closed_ || (!db_ && !reopening_) || dirty_.empty()) {
        return;
    }
    // Only frames with something pending reach this countdown. After a first failure framesToSkip_
    // is 1: the next such frame is skipped and the one after it retries.
    if (failing_ && framesToSkip_ > 0) {
        --framesToSkip_;
        return;
    }
    Commit(false);
}

void SqlitePrefStore::Save() {
    if (closed_ || (!db_ && !reopening_)) {
        return;
    }
    // Called even when nothing is dirty, because earlier frames may still need a flush.
    Commit(true);
}

void SqlitePrefStore::Commit(bool durable) {
    std::string why;
    if (!db_ && !Reopen(&why)) {
        OnCommitFailed(why);
        return;
    }
    bool ok = true;
    if (!dirty_.empty()) {
        // SQLite refuses to change this setting inside a transaction, so it is switched before
        // BEGIN and back after COMMIT.
        if (durable) {
            db_.Exec("PRAGMA synchronous=FULL");
        }
        ok = WritePending(&why);
        if (durable) {
            db_.Exec("PRAGMA synchronous=NORMAL");
        }
        if (ok) {
            dirty_.clear();
            // A durable commit syncs the log, which also covers the earlier unflushed frames in
            // it.
            unflushed_ = !durable;
        }
    } else if (durable && unflushed_) {
        ok = FlushLogFile(&why);
        unflushed_ = !ok;
    }
    if (ok) {
        OnCommitSucceeded();
    } else {
        OnCommitFailed(why);
    }
}

bool SqlitePrefStore::WritePending(std::string* why) {
    bool ok = db_.Exec("BEGIN IMMEDIATE") == SQLITE_OK;
    for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
        const PrefsValue* value = map_.Find(*it);
        sqlite3_stmt* stmt = replace_.Get();
        ok = value != nullptr && SqlitePrefStoreFormat::BindRow(stmt, *it, *value) == SQLITE_OK &&
             sqlite3_step(stmt) == SQLITE_DONE;
        sqlite3_reset(stmt);
    }
    // The texts were bound without a copy; drop the pointers before the map changes.
    sqlite3_clear_bindings(replace_.Get());
    ok = ok && db_.Exec("COMMIT") == SQLITE_OK;
    if (!ok) {
        *why = db_.LastError();
        // A failed BEGIN opens no transaction, and SQLite may roll back by itself on errors such
        // as a full disk; only one still open needs ROLLBACK. The error text is read first, since
        // another statement would replace it.
        if (sqlite3_get_autocommit(db_.Get()) == 0) {
            db_.Exec("ROLLBACK");
        }
    }
    return ok;
}

bool SqlitePrefStore::FlushLogFile(std::string* why) {
    const std::string log = file_.string() + "-wal";
    if (::access(log.c_str(), F_OK) != 0) {
        return true; // no log: everything committed is in the database file already
    }
    return FlushPath(log, O_RDONLY, why) &&
           FlushPath(file_.parent_path().string(), O_RDONLY | O_DIRECTORY, why);
}

void SqlitePrefStore::OnCommitFailed(const std::string& why) {
    lastFailure_ = why;
    if (!failing_) {
        Log::Error("cannot write the preference store {} ({}); keeping {} changed keys in "
                   "memory and retrying",
                   file_.string(), why, dirty_.size());
    }
    failing_ = true;
    // Successive failures skip 1, 2, 4 and so on up to 256 frames. A failed Save lengthens the gap
    // too.
    framesToSkip_ = retryGap_;
    retryGap_ = std::min(retryGap_ * 2, kLongestRetryGap);
}

void SqlitePrefStore::OnCommitSucceeded() {
    if (failing_) {
        Log::Info("preference store {} is written again", file_.string());
    }
    failing_ = false;
    retryGap_ = 1;
    framesToSkip_ = 0;
}

int SqlitePrefStore::OnLogGrew(void* self, sqlite3* /*db*/, const char* /*name*/, int pages) {
    auto* store = static_cast<SqlitePrefStore*>(self);
    if (pages >= store->checkpointPages_) {
        store->checkpointer_.Request(pages);
    }
    // Any other result would make the statement report an error although its commit has already
    // happened.
    return SQLITE_OK;
}

void SqlitePrefStore::Close() {
    if (closed_) {
        return;
    }
    if (!db_ && reopening_ && !dirty_.empty()) {
        // Must come before Stop: a successful reopening starts the checkpointer thread, which then
        // has to be stopped as well.
        Commit(false); // a last try at quit
    }
    checkpointer_.Stop();
    if (db_) {
        if (!dirty_.empty()) {
            Commit(false);
        }
        int logFrames = 0;
        int copiedFrames = 0;
        if (sqlite3_wal_checkpoint_v2(db_.Get(), "main", SQLITE_CHECKPOINT_TRUNCATE, &logFrames,
                                      &copiedFrames) != SQLITE_OK) {
            Log::Warn("preference store {}: final checkpoint failed ({}); the -wal file "
                      "beside it still holds the latest frames",
                      file_.string(), db_.LastError());
        }
        // A statement still prepared would keep the connection from really closing.
        replace_.Reset();
        db_.Close(); // the last connection: SQLite removes the emptied log and index
    }
    if (!dirty_.empty()) {
        Log::Error("preference store {}: quitting with {} changed keys that could not be "
                   "written ({}); the file keeps what was last written",
                   file_.string(), dirty_.size(), lastFailure_);
    }
    closed_ = true;
}

} // namespace gild
