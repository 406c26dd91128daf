#pragma once
// The preference store's background writer: copies the write-ahead log into the database
// file on its own thread and connection, so no frame waits for a checkpoint.

#include "platform/SqlitePrefStoreDb.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace gild {

/// Runs PASSIVE checkpoints of one database on a thread of its own. A passive checkpoint
/// never takes the write lock, so the main connection keeps committing frames while it
/// runs; the log is rewound from its start by the next commit once a checkpoint has
/// copied all of it.
class SqlitePrefStoreCheckpointer {
public:
    SqlitePrefStoreCheckpointer() = default;
    ~SqlitePrefStoreCheckpointer() { Stop(); }
    SqlitePrefStoreCheckpointer(const SqlitePrefStoreCheckpointer&) = delete;
    SqlitePrefStoreCheckpointer& operator=(const SqlitePrefStoreCheckpointer&) = delete;

    /// Opens a second connection to `file` and starts the thread. Returns false (and logs
    /// a warning) when the connection cannot be opened; checkpoints then happen only at
    /// Close of the store.
    bool Start(const std::string& file);

    /// Asks for a checkpoint soon. Never waits for one: it only sets a flag under a mutex
    /// the thread holds for a few instructions. No-op when not started.
    void Request();

    /// Finishes a running checkpoint, stops the thread and closes its connection. Safe to
    /// call more than once.
    void Stop();

    /// Checkpoints completed since Start (for diagnostics and benchmarks).
    uint64_t Completed() const { return completed_.load(std::memory_order_relaxed); }

private:
    void Run();
    void CheckpointOnce();

    SqliteDb db_;
    std::string file_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool requested_ = false;
    bool stopping_ = false;
    bool failing_ = false;
    std::atomic<uint64_t> completed_{0};
};

} // namespace gild
