/*
 * Acquire opens or creates the lock file, makes sure it is a regular file with a single name,
 * takes the flock without waiting and then writes the process id into it. The checks come before
 * the lock and the write, so a file that fails them is never truncated. The result is a held lock,
 * a lock with descriptor -1 where the file cannot be created, or nullopt when the start must be
 * refused. The object owns the descriptor: moving hands it on, and Release unlocks and closes it.
 */
#include "platform/InstanceLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace gild {
namespace {

// Reads at most 31 bytes from the start of the file and trims the line end, so "4711\n" gives
// "4711". A failed read or an empty file gives "unknown"; the holder locks before it writes its
// id, so the file can be empty for a moment.
std::string ReadHolder(int fd) {
    char buf[32] = {};
    const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
    std::string pid(buf, n > 0 ? static_cast<size_t>(n) : 0);
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) {
        pid.pop_back();
    }
    return pid.empty() ? "unknown" : pid;
}

void WriteHolder(int fd) {
    const std::string pid = fmt::format("{}\n", ::getpid());
    // Emptied first because a shorter id would leave the tail of a longer one: "123\n" written
    // over "45678\n" would read "123\n8\n".
    if (::ftruncate(fd, 0) == 0) {
        // The id only improves the message of a refused second start; failing is harmless.
        [[maybe_unused]] const ssize_t n = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
}

} // namespace

std::optional<InstanceLock> InstanceLock::Acquire(const std::filesystem::path& dir,
                                                  std::string* error) {
    auto say = [error](std::string text) {
        if (error != nullptr) {
            *error = std::move(text);
        }
    };
    auto refuse = [&](const std::string& file, const std::string& why) {
        say(fmt::format("cannot take the lock {} ({}); refusing to start, so that two games "
                        "never write the same saved state",
                        file, why));
        return std::nullopt;
    };
    std::filesystem::path file = dir / kFileName;
    std::error_code ec;
    // A failure is not handled here; it shows up below as ENOENT or ENOTDIR from open.
    std::filesystem::create_directories(dir, ec);
    // O_NONBLOCK: a FIFO under the lock's name must not hang the start. O_NOFOLLOW: a link
    // in the lock's place would lock (and write the pid into) whatever it leads to, or,
    // dangling, create a file elsewhere: two games could then run on one store.
    constexpr int kFlags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
    bool writable = fd >= 0;
    if (fd < 0) {
        // Kept because the second open overwrites errno. Below, err is the reason the first open
        // failed, while errno belongs to the read-only attempt.
        const int err = errno;
        if (err == EACCES || err == EROFS || err == EPERM) {
            // A lock file that is there but read-only still takes a lock: flock only needs a
            // descriptor open for reading.
            fd = ::open(file.c_str(), O_RDONLY | kFlags);
            if (fd < 0 && errno == ENOENT) {
                say(fmt::format("cannot create the lock file {} ({}); the folder cannot be "
                                "written, so neither can a second instance",
                                file.string(), std::strerror(err)));
                return InstanceLock(std::move(file), -1);
            }
        }
        if (err == ELOOP) {
            return refuse(file.string(), "it is a symbolic link; remove it");
        }
        if (fd < 0 && (err == ENOENT || err == ENOTDIR)) {
            say(fmt::format("cannot create the lock file {} ({}); the data folder does not "
                            "exist and cannot be made, so nothing is written there",
                            file.string(), std::strerror(err)));
            return InstanceLock(std::move(file), -1);
        }
        // A read-only open that succeeded has fd >= 0 and passes on to the checks below.
        if (fd < 0) {
            return refuse(file.string(),
                          err == EISDIR ? "it is a folder; remove it" : std::strerror(err));
        }
    }
    struct stat info {};
    // Asks about the open descriptor, not the path, so the answer holds for the very file that
    // gets locked even if the name is replaced meanwhile. A FIFO that opened is turned away here.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return refuse(file.string(), "it is not a regular file; remove it");
    }
    // All names of a hard-linked file share one content, so writing the id would wipe the data
    // seen under the other name.
    if (info.st_nlink != 1) {
        ::close(fd);
        return refuse(file.string(), "it is a hard link to another file; remove it");
    }
    int rc = 0;
    do {
        // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK; only an interrupting
        // signal leads to another try.
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int err = errno;
        if (err == EWOULDBLOCK) {
            say(fmt::format("another Gildmere Casino is already running with data directory {} "
                            "(process {})",
                            dir.string(), ReadHolder(fd)));
            ::close(fd);
            return std::nullopt;
        }
        ::close(fd);
        return refuse(file.string(), std::strerror(err));
    }
    // Done only once the lock is held, so a refused start never overwrites the holder's id. A
    // read-only descriptor skips it and is still a full lock.
    if (writable) {
        WriteHolder(fd);
    }
    return InstanceLock(std::move(file), fd);
}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept
    : file_(std::move(other.file_)), fd_(other.fd_) {
    other.fd_ = -1;
}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
    // Without this test, a self-move would release the lock it is meant to keep.
    if (this != &other) {
        Release();
        file_ = std::move(other.file_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

InstanceLock::~InstanceLock() {
    Release();
}

void InstanceLock::Release() {
    // Skips a lock that holds nothing or was moved from. The explicit unlock frees the lock even
    // if a forked child still has a copy of the descriptor.
    if (fd_ >= 0) {
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
        fd_ = -1;
    }
}

} // namespace gild
