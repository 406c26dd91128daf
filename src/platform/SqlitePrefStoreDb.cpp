/*
 * Wraps SQLite handles so that each has one owning object, which moves pass on and Close or Reset
 * releases. Open stores a handle only after SQLite has accepted it, and the query helpers step a
 * temporary statement once and finalize it on return. Failures travel as SQLite result codes,
 * which SqliteDescribe turns into text for messages.
 */
#include "platform/SqlitePrefStoreDb.h"

#include <fmt/format.h>

namespace gild {

SqliteDb& SqliteDb::operator=(SqliteDb&& other) noexcept {
    if (this != &other) {
        Close();
        db_ = other.db_;
        other.db_ = nullptr;
    }
    return *this;
}

int SqliteDb::Open(const std::string& path, int flags, std::string* error) {
    Close();
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        if (error != nullptr) {
            *error = db != nullptr ? fmt::format("{}: {}", SqliteDescribe(rc), sqlite3_errmsg(db))
                                   : SqliteDescribe(rc);
        }
        // SQLite usually hands back a handle even when opening fails, so it is closed here, after
        // sqlite3_errmsg has read from it; closing null does nothing.
        sqlite3_close(db);
        return rc;
    }
    sqlite3_extended_result_codes(db, 1);
    db_ = db;
    return SQLITE_OK;
}

void SqliteDb::Close() {
    if (db_ != nullptr) {
        // Unlike sqlite3_close, the v2 call defers the real close while statements are still open
        // instead of failing with SQLITE_BUSY.
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

int SqliteDb::Exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
}

std::string SqliteDb::QueryText(const char* sql, int* rc) {
    SqliteStmt stmt;
    *rc = stmt.Prepare(*this, sql);
    if (*rc != SQLITE_OK) {
        return {};
    }
    std::string out;
    const int step = sqlite3_step(stmt.Get());
    if (step == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(stmt.Get(), 0);
        if (text != nullptr) {
            // Asking for the length after the text makes it count the UTF-8 bytes just returned,
            // so NUL bytes inside the value are kept.
            out.assign(reinterpret_cast<const char*>(text),
                       static_cast<size_t>(sqlite3_column_bytes(stmt.Get(), 0)));
        }
        *rc = SQLITE_OK;
    } else {
        *rc = step == SQLITE_DONE ? SQLITE_OK : step;
    }
    return out;
}

int64_t SqliteDb::QueryInt(const char* sql, int* rc) {
    SqliteStmt stmt;
    *rc = stmt.Prepare(*this, sql);
    if (*rc != SQLITE_OK) {
        return 0;
    }
    int64_t out = 0;
    // No row at all ends as SQLITE_OK with 0, so callers cannot tell it from a stored 0 or NULL.
    const int step = sqlite3_step(stmt.Get());
    if (step == SQLITE_ROW) {
        out = sqlite3_column_int64(stmt.Get(), 0);
        *rc = SQLITE_OK;
    } else {
        *rc = step == SQLITE_DONE ? SQLITE_OK : step;
    }
    return out;
}

std::string SqliteDb::LastError() const {
    if (db_ == nullptr) {
        return "no connection";
    }
    return fmt::format("{}: {}", SqliteDescribe(sqlite3_extended_errcode(db_)),
                       sqlite3_errmsg(db_));
}

SqliteStmt& SqliteStmt::operator=(SqliteStmt&& other) noexcept {
    if (this != &other) {
        Reset();
        stmt_ = other.stmt_;
        other.stmt_ = nullptr;
    }
    return *this;
}

int SqliteStmt::Prepare(const SqliteDb& db, const char* sql) {
    Reset();
    return sqlite3_prepare_v2(db.Get(), sql, -1, &stmt_, nullptr);
}

bool SqliteIsDamage(int rc) {
    // Open turns on extended codes, whose low byte is the primary one: SQLITE_CORRUPT_INDEX, 779,
    // masks to 11, SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string SqliteDescribe(int rc) {
    return fmt::format("code {} ({})", rc, sqlite3_errstr(rc));
}

} // namespace gild
