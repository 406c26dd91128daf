#pragma once
// The preference store's background writer: copies the write-ahead log into the database
// file on its own thread and connections, so frames do not wait for checkpoints.

#include "platform/SqlitePrefStoreDb.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace gild {

/// Runs checkpoints of one database on a thread of its own.
///
/// Normally PASSIVE: a passive checkpoint never takes the write lock, so the main
/// connection keeps committing frames while it runs, and the next commit rewinds the log
/// to its start once a checkpoint has copied all of it. A game commits at most once per
/// frame (16 ms apart), and that gap lets a passive checkpoint catch up.
///
/// Commits back to back can keep passive checkpoints from ever copying the whole log, and
/// the log would grow without end. Once the log reaches the catch-up size, the thread
/// holds the write lock on a third connection ("the gate") for one passive checkpoint of
/// the few frames written since the previous one, so that checkpoint copies everything
/// and the main connection's next commit rewinds the log. That commit waits for this one
/// short checkpoint (about a millisecond here); it happens only under that sustained load.
class SqlitePrefStoreCheckpointer {
public:
    SqlitePrefStoreCheckpointer() = default;
    ~SqlitePrefStoreCheckpointer() { Stop(); }
    SqlitePrefStoreCheckpointer(const SqlitePrefStoreCheckpointer&) = delete;
    SqlitePrefStoreCheckpointer& operator=(const SqlitePrefStoreCheckpointer&) = delete;

    /// Opens two more connections to `file` and starts the thread. `catchUpPages` is the
    /// log size, in pages, from which a checkpoint behind the gate follows the passive one.
    /// Returns false (and logs a warning) when a connection cannot be opened; checkpoints
    /// then happen only at Close of the store.
    bool Start(const std::string& file, int catchUpPages);

    /// Asks for a checkpoint of a log of `logPages` pages soon. Never waits for one: it
    /// only sets a flag under a mutex the thread holds for a few instructions. No-op when
    /// not started.
    void Request(int logPages);

    /// Finishes a running checkpoint, stops the thread and closes its connections. Safe to
    /// call more than once.
    void Stop();

    /// Checkpoints completed since Start (for diagnostics and benchmarks).
    uint64_t Completed() const { return completed_.load(std::memory_order_relaxed); }
    /// Checkpoints run behind the gate since Start (for diagnostics and benchmarks).
    uint64_t CatchUps() const { return catchUps_.load(std::memory_order_relaxed); }

private:
    void Run();
    bool Checkpoint();
    void CatchUp();
    void Report(bool ok, const std::string& what);

    SqliteDb db_;
    SqliteDb gate_;
    std::string file_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool requested_ = false;
    bool stopping_ = false;
    bool failing_ = false;
    int requestedPages_ = 0;
    int catchUpPages_ = 0;
    std::atomic<uint64_t> completed_{0};
    std::atomic<uint64_t> catchUps_{0};
};

} // namespace gild
