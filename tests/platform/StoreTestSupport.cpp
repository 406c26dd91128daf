/*
 * Supplies the store tests with temporary folders, whole-file reads and writes, direct SQLite
 * access and a disk of limited size. Both query functions hand their connection to one shared
 * helper, which runs the statement, closes the connection and turns a failure into a row of text.
 * The disk first moves the whole process into its own mount namespace and then mounts there. A
 * failure on that path is stored, not thrown, so a test must ask for it before filling the disk.
 */
#include "StoreTestSupport.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sched.h>
#include <sqlite3.h>
#include <sstream>
#include <stdexcept>
#include <sys/mount.h>
#include <unistd.h>

namespace gild::test {

namespace fs = std::filesystem;

TestDir::TestDir() {
    // mkdtemp replaces the six X characters in place, which is why it gets the string's own buffer
    // and `templ` holds the real path afterwards.
    std::string templ = (fs::temp_directory_path() / "gild-store-XXXXXX").string();
    if (mkdtemp(templ.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed for " + templ);
    }
    path_ = templ;
}

// Both calls take an error code so that nothing is thrown from a destructor. The permissions come
// first because entries cannot be removed from a folder its owner may not write to.
TestDir::~TestDir() {
    std::error_code ec;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

namespace {

// Opens without O_CREAT because the targets under /proc already exist. The text goes out in a
// single write, as the kernel requires for the id maps, and a short write counts as failure.
bool WriteFile(const char* path, const std::string& text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

// A mount namespace of this process: directly when privileged, else inside a user
// namespace that maps the current user to root.
std::optional<std::string> EnterMountNamespace() {
    if (::unshare(CLONE_NEWNS) != 0) {
        // Read before unshare: inside a new user namespace without a mapping, both calls would
        // return the overflow id instead of the real one.
        const uid_t uid = ::getuid();
        const gid_t gid = ::getgid();
        // The kernel refuses a new user namespace to a process with several threads, so this has
        // to run before any are started.
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
            return std::string("no mount namespace: ") + std::strerror(errno);
        }
        // An unprivileged process may write gid_map only after setgroups is denied, so this line
        // must stay ahead of the maps.
        WriteFile("/proc/self/setgroups", "deny");
        // The fields are inside id, outside id and count: "0 1000 1" makes user 1000 appear as
        // root and maps nobody else.
        if (!WriteFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !WriteFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
            return std::string("cannot map the user into the namespace");
        }
    }
    // Mounts made here must not propagate to the rest of the machine.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        return std::string("cannot make the mounts private: ") + std::strerror(errno);
    }
    return std::nullopt;
}

} // namespace

SmallDisk::SmallDisk(const fs::path& dir, size_t bytes) : dir_(dir) {
    fs::create_directories(dir_);
    failure_ = EnterMountNamespace();
    // When the namespace could not be entered, the mount is not tried: it could land in the
    // machine's own mount table, and the first reason would be overwritten.
    if (!failure_ && ::mount("gild-small-disk", dir_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                             ("size=" + std::to_string(bytes)).c_str()) != 0) {
        failure_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
    }
}

SmallDisk::~SmallDisk() {
    // Without a mount of its own there is nothing to undo. MNT_DETACH lets the unmount succeed
    // even while files on the disk are open.
    if (!failure_) {
        ::umount2(dir_.c_str(), MNT_DETACH);
    }
}

void SmallDisk::Fill(size_t leaveBytes) {
    const fs::path filler = dir_ / "filler";
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        throw std::runtime_error("cannot create " + filler.string());
    }
    const std::string block(4096, 'f');
    // A partly written block still counts as progress; the loop ends at the next write, which
    // finds no room at all.
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    ::close(fd);
    const auto size = fs::file_size(filler);
    // A filler of 1048576 bytes with 65536 to leave is cut to 983040. One no larger than
    // `leaveBytes` becomes empty, as the unsigned subtraction would wrap.
    fs::resize_file(filler, size > leaveBytes ? size - leaveBytes : 0);
}

void SmallDisk::Free() {
    fs::remove(dir_ / "filler");
}

// A file that is missing gives an empty string, which lets callers compare a log that may not
// exist.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> EntriesStartingWith(const fs::path& dir, const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix)) {
            names.push_back(name);
        }
    }
    // Directory order is unspecified, and callers take the first name: a plain name sorts before
    // the same name with "-wal" added.
    std::sort(names.begin(), names.end());
    return names;
}

namespace {

sqlite3* OpenRaw(const fs::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Otherwise the last connection to close would copy the log into the database and delete it,
    // changing the files under test.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db, 5000);
    return db;
}

// Takes over `db` and closes it on every path. Only the first statement in `sql` is run.
std::vector<std::string> Query(sqlite3* db, const std::string& sql) {
    std::vector<std::string> rows;
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
    // A failed prepare skips the loop with its code kept in `rc`. After each row `rc` is set back
    // to SQLITE_OK so the next step runs; the loop ends on SQLITE_DONE or an error.
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        // Reading as a blob with its length keeps embedded zero bytes. An integer 5 arrives as
        // "5", and NULL as an empty string.
        const auto* text = static_cast<const char*>(sqlite3_column_blob(stmt, 0));
        rows.emplace_back(text == nullptr ? "" : std::string(text, sqlite3_column_bytes(stmt, 0)));
        rc = SQLITE_OK;
    }
    if (rc != SQLITE_DONE) {
        // Rows read before the error are dropped. The message is fetched here because the finalize
        // and close below may change or free it.
        rows = {std::string("error: ") + sqlite3_errmsg(db)};
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

} // namespace

std::vector<std::string> RawQuery(const fs::path& file, const std::string& sql) {
    return Query(OpenRaw(file), sql);
}

std::vector<std::string> RawQueryReadOnly(const fs::path& file, const std::string& sql) {
    std::vector<std::string> rows;
    for (const char* query : {"?mode=ro", "?mode=ro&readonly_shm=1"}) {
        sqlite3* db = nullptr;
        const std::string uri = "file:" + file.string() + query;
        sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        rows = Query(db, sql);
        // An empty result is a success and ends the loop. If both attempts fail, the error of the
        // second is returned.
        if (rows.size() != 1 || !rows[0].starts_with("error: ")) {
            break;
        }
    }
    return rows;
}

int RawExec(const fs::path& file, const std::string& sql) {
    sqlite3* db = OpenRaw(file);
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return rc;
}

} // namespace gild::test
