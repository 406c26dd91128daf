#include "platform/SqlitePrefStoreCheckpointer.h"

#include "engine/Log.h"

namespace gild {

bool SqlitePrefStoreCheckpointer::Start(const std::string& file) {
    if (thread_.joinable()) {
        return true;
    }
    std::string error;
    if (db_.Open(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, &error) != SQLITE_OK) {
        Log::Warn("preference store: no background checkpoints for {} ({}); the file is "
                  "completed at quit",
                  file, error);
        return false;
    }
    // Checkpoints sync the log and the database file; that wait belongs on this thread.
    db_.Exec("PRAGMA synchronous=NORMAL");
    file_ = file;
    stopping_ = false;
    requested_ = false;
    thread_ = std::thread([this] { Run(); });
    return true;
}

void SqlitePrefStoreCheckpointer::Request() {
    if (!thread_.joinable()) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        requested_ = true;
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
        lock.unlock();
        CheckpointOnce();
        lock.lock();
    }
}

void SqlitePrefStoreCheckpointer::CheckpointOnce() {
    int logFrames = 0;
    int copiedFrames = 0;
    const int rc = sqlite3_wal_checkpoint_v2(db_.Get(), "main", SQLITE_CHECKPOINT_PASSIVE,
                                             &logFrames, &copiedFrames);
    if (rc == SQLITE_OK) {
        completed_.fetch_add(1, std::memory_order_relaxed);
        if (failing_) {
            Log::Info("preference store: background checkpoints of {} work again", file_);
            failing_ = false;
        }
        return;
    }
    // SQLITE_BUSY only means another checkpoint holds the lock; the next request retries.
    if ((rc & 0xff) != SQLITE_BUSY && !failing_) {
        Log::Warn("preference store: background checkpoint of {} failed ({}); retrying on "
                  "the next request",
                  file_, db_.LastError());
        failing_ = true;
    }
}

} // namespace gild
