#pragma once
// Small owning wrappers over SQLite connections and statements for the preference store.

#include <filesystem>
#include <sqlite3.h>
#include <string>

namespace gild {

/// An open SQLite connection; closed by the destructor. Move-only.
class SqliteDb {
public:
    SqliteDb() = default;
    ~SqliteDb() { Close(); }
    SqliteDb(SqliteDb&& other) noexcept : db_(other.db_) { other.db_ = nullptr; }
    SqliteDb& operator=(SqliteDb&& other) noexcept;
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    /// Opens `path` with the sqlite3_open_v2 `flags` (a "file:" URI is accepted). Returns
    /// the SQLite result code; on failure the object stays closed and `*error` (when not
    /// null) describes why.
    int Open(const std::string& path, int flags, std::string* error);
    /// Closes the connection (no-op when closed).
    void Close();

    /// Runs one or more statements that return no rows wanted. Returns the result code.
    int Exec(const char* sql);
    /// Runs a statement and returns the first column of its first row as text ("" when no
    /// row). `*rc` receives the result code.
    std::string QueryText(const char* sql, int* rc);
    /// Runs a statement and returns the first column of its first row as an integer (0 when
    /// no row). `*rc` receives the result code.
    int64_t QueryInt(const char* sql, int* rc);

    /// The message of the last failure on this connection, with its result code name.
    std::string LastError() const;

    sqlite3* Get() const { return db_; }
    explicit operator bool() const { return db_ != nullptr; }

private:
    sqlite3* db_ = nullptr;
};

/// A prepared statement; finalized by the destructor. Move-only.
class SqliteStmt {
public:
    SqliteStmt() = default;
    ~SqliteStmt() { sqlite3_finalize(stmt_); }
    SqliteStmt(SqliteStmt&& other) noexcept : stmt_(other.stmt_) { other.stmt_ = nullptr; }
    SqliteStmt& operator=(SqliteStmt&& other) noexcept;
    SqliteStmt(const SqliteStmt&) = delete;
    SqliteStmt& operator=(const SqliteStmt&) = delete;

    /// Prepares `sql` on `db`; returns the result code.
    int Prepare(const SqliteDb& db, const char* sql);
    /// Finalizes the statement (no-op when empty).
    void Reset() {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }

    sqlite3_stmt* Get() const { return stmt_; }
    explicit operator bool() const { return stmt_ != nullptr; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

/// True for result codes that say the file is not a usable database (SQLITE_NOTADB,
/// SQLITE_CORRUPT), as opposed to I/O, permission, lock or space trouble.
bool SqliteIsDamage(int rc);

/// A result code with SQLite's words for it, e.g. "code 13 (database or disk is full)".
std::string SqliteDescribe(int rc);

} // namespace gild
