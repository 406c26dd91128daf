#pragma once
// Helpers shared by the preference store tests: a fresh folder per test, file bytes, and
// a second SQLite connection that looks at the file the way a later start would.

#include <cstdint>
#include <filesystem>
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

/// Runs statements on its own connection to `file`; returns the SQLite result code.
int RawExec(const std::filesystem::path& file, const std::string& sql);

} // namespace gild::test
