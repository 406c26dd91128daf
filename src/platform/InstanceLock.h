#pragma once
// One running game per data directory.

#include <filesystem>
#include <optional>
#include <string>

namespace gild {

/// An exclusive advisory lock (flock) on the file "gildmere.lock" in the data directory,
/// held for as long as the object lives. The kernel drops the lock when the process ends
/// in any way, SIGKILL and crashes included, so a stale lock file never blocks a start.
/// The file holds the holder's process id, for the refusal message; it is never removed.
class InstanceLock {
public:
    /// Name of the lock file inside the data directory.
    static constexpr const char* kFileName = "gildmere.lock";

    /// Takes the lock of `dir`, creating the folder when missing.
    /// - Another process holds it: returns nullopt and sets `*error` (when not null) to
    ///   "another Gildmere Casino is already running with data directory <dir> (process
    ///   <pid>)"; the caller refuses to start.
    /// - Anything else keeps the lock from being taken (the name is a folder or another
    ///   kind of file, flock fails, an I/O error): nullopt too, and `*error` gives the
    ///   reason. A lock file that exists but is read-only is locked through a read-only
    ///   descriptor.
    /// - Only where nothing can be written at all (the data folder cannot be made, or it is
    ///   read-only and holds no lock file): returns a lock that holds nothing (IsHeld()
    ///   false) and sets `*error` to the reason; a second instance can do no harm there, and
    ///   the preference store runs from memory.
    /// - Otherwise returns a held lock and leaves `*error` alone.
    static std::optional<InstanceLock> Acquire(const std::filesystem::path& dir,
                                               std::string* error);

    InstanceLock(InstanceLock&& other) noexcept;
    InstanceLock& operator=(InstanceLock&& other) noexcept;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    /// Releases the lock.
    ~InstanceLock();

    /// True when this object holds the lock.
    bool IsHeld() const { return fd_ >= 0; }
    /// Path of the lock file.
    const std::filesystem::path& File() const { return file_; }

private:
    InstanceLock(std::filesystem::path file, int fd) : file_(std::move(file)), fd_(fd) {}
    void Release();

    std::filesystem::path file_;
    int fd_ = -1;
};

} // namespace gild
