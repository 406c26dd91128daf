#include "platform/SqlitePrefStoreCheckpointer.h"

#include "engine/Log.h"

#include <algorithm>
#include <time.h>
#include <utility>

namespace gild {
namespace {

// The gate waits for the main connection's commit in progress (tens of microseconds) in
// 50 us steps, up to 1 s; SQLite's own busy timeout would sleep whole milliseconds.
constexpr long kGateStepNs = 50'000;
constexpr int kGateSteps = 20'000;

int GateWait(void* /*unused*/, int calls) {
    if (calls >= kGateSteps) {
        return 0;
    }
    const timespec step{0, kGateStepNs};
    nanosleep(&step, nullptr);
    return 1;
}

bool OpenConnection(SqliteDb& db, const std::string& file, std::string* error) {
    if (db.Open(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, error) != SQLITE_OK) {
        return false;
    }
    // Checkpoints sync the log and the database file; that wait belongs on this thread.
    db.Exec("PRAGMA synchronous=NORMAL");
    return true;
}

} // namespace

bool SqlitePrefStoreCheckpointer::Start(const std::string& file, int catchUpPages) {
    if (thread_.joinable()) {
        return true;
    }
    std::string error;
    if (!OpenConnection(db_, file, &error) || !OpenConnection(gate_, file, &error)) {
        Log::Warn("preference store: no background checkpoints for {} ({}); the file is "
                  "completed at quit",
                  file, error);
        db_.Close();
        gate_.Close();
        return false;
    }
    sqlite3_busy_handler(gate_.Get(), &GateWait, nullptr);
    file_ = file;
    catchUpPages_ = catchUpPages;
    stopping_ = false;
    requested_ = false;
    thread_ = std::thread([this] { Run(); });
    return true;
}

void SqlitePrefStoreCheckpointer::Request(int logPages) {
    if (!thread_.joinable()) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        requested_ = true;
        requestedPages_ = std::max(requestedPages_, logPages);
    }
    wake_.notify_one();
}

void SqlitePrefStoreCheckpointer::Stop() {
    if (thread_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    gate_.Close();
    db_.Close();
}

void SqlitePrefStoreCheckpointer::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return requested_ || stopping_; });
        if (stopping_) {
            return;
        }
        requested_ = false;
        const int pages = std::exchange(requestedPages_, 0);
        lock.unlock();
        // The passive checkpoint does the long work (syncing the log) without any lock.
        if (Checkpoint() && pages >= catchUpPages_) {
            CatchUp();
        }
        lock.lock();
    }
}

bool SqlitePrefStoreCheckpointer::Checkpoint() {
    int logFrames = 0;
    int copiedFrames = 0;
    const int rc = sqlite3_wal_checkpoint_v2(db_.Get(), "main", SQLITE_CHECKPOINT_PASSIVE,
                                             &logFrames, &copiedFrames);
    // SQLITE_BUSY only means another checkpoint holds the lock; the next request retries.
    if ((rc & 0xff) == SQLITE_BUSY) {
        return false;
    }
    Report(rc == SQLITE_OK, "checkpoint");
    if (rc == SQLITE_OK) {
        completed_.fetch_add(1, std::memory_order_relaxed);
    }
    return rc == SQLITE_OK;
}

void SqlitePrefStoreCheckpointer::CatchUp() {
    // While the gate holds the write lock no frame is added, so this checkpoint copies
    // the whole log; an empty transaction changes nothing in the file.
    if (gate_.Exec("BEGIN IMMEDIATE") != SQLITE_OK) {
        return; // the main connection kept the lock for a whole second; try next time
    }
    if (Checkpoint()) {
        catchUps_.fetch_add(1, std::memory_order_relaxed);
    }
    gate_.Exec("COMMIT");
}

void SqlitePrefStoreCheckpointer::Report(bool ok, const std::string& what) {
    if (ok && failing_) {
        Log::Info("preference store: background checkpoints of {} work again", file_);
    } else if (!ok && !failing_) {
        Log::Warn("preference store: background {} of {} failed ({}); retrying on the next "
                  "request",
                  what, file_, db_.LastError());
    }
    failing_ = !ok;
}

} // namespace gild
