#pragma once
// Helpers shared by the preference store tests: a fresh folder per test, file bytes, and
// a second SQLite connection that looks at the file the way a later start would.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace gild::test {

/// A new empty folder under the system temp directory, removed (after restoring write
/// permission) when the object dies.
class TestDir {
public:
    TestDir();
    ~TestDir();
    TestDir(const TestDir&) = delete;
    TestDir& operator=(const TestDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);

/// Names of the entries of `dir` that start with `prefix`, sorted.
std::vector<std::string> EntriesStartingWith(const std::filesystem::path& dir,
                                             const std::string& prefix);

/// Runs `sql` on its own connection to `file` and returns the first column of every row
/// as text (the connection closes without checkpointing, leaving the files as they were).
/// A failure is returned as a single row "error: <message>".
std::vector<std::string> RawQuery(const std::filesystem::path& file, const std::string& sql);

/// RawQuery as a reader that may write nothing (a full disk): read-only, and when the
/// log's index (-shm) cannot be used, one that SQLite rebuilds in memory from the log.
std::vector<std::string> RawQueryReadOnly(const std::filesystem::path& file,
                                          const std::string& sql);

/// A small real file system (tmpfs) mounted on a folder, for tests of a full disk. The
/// mount lives in a mount namespace of this process (a user namespace too when it is not
/// privileged), so nothing outside the test sees it; child processes forked afterwards
/// share it. Unmounted by the destructor.
class SmallDisk {
public:
    /// Mounts `bytes` of tmpfs on `dir` (created when missing).
    SmallDisk(const std::filesystem::path& dir, size_t bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    /// Why the mount failed (the test then skips: the machine allows no namespaces), or
    /// nullopt when the disk is in place.
    const std::optional<std::string>& Failure() const { return failure_; }
    /// Fills the disk with the file `filler` until a write fails for lack of space, then
    /// frees about `leaveBytes` of it again.
    void Fill(size_t leaveBytes);
    /// Removes the filler: the disk has room again.
    void Free();

private:
    std::filesystem::path dir_;
    std::optional<std::string> failure_;
};

/// Runs statements on its own connection to `file`; returns the SQLite result code.
int RawExec(const std::filesystem::path& file, const std::string& sql);

} // namespace gild::test
