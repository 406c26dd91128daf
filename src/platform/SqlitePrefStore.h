#pragma once
// The game's preference store: an in-memory table backed by prefs.sqlite3.

#include "platform/PrefStore.h"
#include "platform/PrefsMap.h"
#include "platform/SqlitePrefStoreCheckpointer.h"
#include "platform/SqlitePrefStoreDb.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

namespace gild {

/// How to build a SqlitePrefStore.
struct SqlitePrefStoreDef {
    /// Folder of the store file prefs.sqlite3; created when missing. Required.
    std::filesystem::path dataDir;
    /// Size of the write-ahead log, in pages (4 KiB each), at which the background writer
    /// is asked to checkpoint it into the database file. Default 1000 (about 4 MiB).
    /// Values below 1 count as 1.
    int checkpointPages = 1000;
    /// Test support: caps the database at this many pages (PRAGMA max_page_count), so a
    /// test can fill the store as a full disk would. 0 (default) = no cap.
    int maxPageCount = 0;
};

/// PrefStore on SQLite. Durability rules:
/// - The in-memory table is the authority while the game runs; reads never touch SQLite.
/// - CommitFrame writes the keys set since the last commit in ONE transaction
///   (BEGIN IMMEDIATE, WAL journal, synchronous=NORMAL: no disk flush on the frame). A
///   crash of the process loses at most the frame in progress; a power cut may also lose
///   the frames since the last flush, never a part of a frame and never the file.
/// - Save commits at once with PRAGMA synchronous=FULL for that one transaction, which
///   flushes the log, every earlier frame included. With nothing pending it flushes the
///   log file (and its folder) itself.
/// - Checkpoints never run on the frame: the automatic checkpoint is off and a background
///   thread with its own connection copies the log into the database file once the log
///   reaches SqlitePrefStoreDef::checkpointPages. Only when commits come back to back for
///   so long that the log reaches 8 times that size does one commit wait for a short checkpoint
///   (see SqlitePrefStoreCheckpointer.h).
/// - Setting a key to the value it already holds (same kind; floats by bit pattern)
///   writes nothing.
/// - Close (at quit) commits what is pending and runs a TRUNCATE checkpoint, so the
///   database file alone holds everything.
///
/// Failures never reach the game (see SqlitePrefStoreOpener.h for start-up). When a commit
/// fails (disk full, file made read-only) the keys stay pending in memory, one error line
/// says so, and later CommitFrame calls retry with a growing gap of frames (1, 2, 4 ... up
/// to 256 frames); Save always retries at once. The first successful commit writes all
/// pending keys together and logs one line that writing works again. What is on disk
/// stays as last committed. A disk that is full at start works the same way: the values
/// on disk are read, and the store opens for writing at the first retry that finds room.
///
/// Main thread only (the background writer is internal). Not copyable or movable.
class SqlitePrefStore final : public PrefStore {
public:
    /// Name of the store file inside the data directory.
    static constexpr const char* kFileName = "prefs.sqlite3";

    /// Opens (or creates) the store in `def.dataDir`. Never throws; look at IsWriting to
    /// know whether commits reach the disk.
    explicit SqlitePrefStore(const SqlitePrefStoreDef& def);
    /// Closes the store (see Close).
    ~SqlitePrefStore() override;
    SqlitePrefStore(const SqlitePrefStore&) = delete;
    SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

    int32_t GetInt(const std::string& key, int32_t def) const override;
    void SetInt(const std::string& key, int32_t v) override;
    float GetFloat(const std::string& key, float def) const override;
    void SetFloat(const std::string& key, float v) override;
    std::string GetString(const std::string& key, const std::string& def) const override;
    void SetString(const std::string& key, const std::string& v) override;
    bool HasKey(const std::string& key) const override;
    void Save() override;
    void CommitFrame() override;
    void Close() override;

    /// Path of the store file (dataDir / kFileName).
    const std::filesystem::path& File() const { return file_; }
    /// True while commits reach the file; false when the run keeps preferences in memory
    /// only (file could not be opened for writing, the last commit failed, or Close ran).
    bool IsWriting() const { return db_ && !failing_ && !closed_; }
    /// Keys set since the last successful commit.
    std::size_t PendingKeys() const { return dirty_.size(); }
    /// Background checkpoints completed so far (diagnostics and benchmarks).
    uint64_t CheckpointsCompleted() const { return checkpointer_.Completed(); }
    /// Of those, checkpoints that held commits back to rewind the log (see
    /// SqlitePrefStoreCheckpointer.h).
    uint64_t CatchUpCheckpoints() const { return checkpointer_.CatchUps(); }

private:
    void Set(const std::string& key, PrefsValue value);
    bool StartWriting(std::string* why);
    bool Reopen(std::string* why);
    void Commit(bool durable);
    bool WritePending(std::string* why);
    bool FlushLogFile(std::string* why);
    void OnCommitFailed(const std::string& why);
    void OnCommitSucceeded();
    static int OnLogGrew(void* self, sqlite3* db, const char* name, int pages);

    std::filesystem::path file_;
    int checkpointPages_ = 1000;
    int maxPageCount_ = 0;
    PrefsMap map_;
    std::set<std::string, std::less<>> dirty_;
    SqliteDb db_;
    SqliteStmt replace_;
    SqlitePrefStoreCheckpointer checkpointer_;
    bool closed_ = false;
    bool failing_ = false;
    bool reopening_ = false;  // no connection yet: the disk was full at start
    bool unflushed_ = false;  // frames committed without a flush since the last one
    int retryGap_ = 1;        // frames to wait after the next failure
    int framesToSkip_ = 0;    // frames left before the next retry
    std::string lastFailure_; // why the last commit failed
};

} // namespace gild
