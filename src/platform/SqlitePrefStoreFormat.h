#pragma once
// The layout of prefs.sqlite3: one table of (key, kind, value) and how values are encoded.
//
//   CREATE TABLE prefs(key TEXT NOT NULL PRIMARY KEY, kind INTEGER NOT NULL,
//                      value NOT NULL) WITHOUT ROWID
//
// - key: the key's bytes as TEXT (bound with its length, so NUL and non-UTF-8 bytes are
//   kept); BINARY collation, so keys compare byte for byte and case matters.
// - kind 1, integer: value is the INTEGER itself, in the 32-bit range.
// - kind 2, float: value is the INTEGER 0..2^32-1 holding the float's 32-bit pattern
//   (SQLite would turn a NaN REAL into NULL and cannot keep NaN payloads).
// - kind 3, text: value is the text's bytes as TEXT, bound with its length.
// The database header carries application_id 0x474C4450 ("GLDP") and user_version 1.

#include "platform/PrefsValue.h"

#include <cstdint>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <utility>

namespace gild {

class SqlitePrefStoreFormat {
public:
    static constexpr int32_t kApplicationId = 0x474C4450;
    static constexpr int32_t kVersion = 1;
    /// Tables and indexes of other services that share the file (the scheduled
    /// notifications) are named with this prefix; the store leaves them alone.
    static constexpr const char* kCompanionPrefix = "notify_";
    /// The table's statement exactly as SQLite keeps it in sqlite_schema.
    static constexpr const char* kCreateTable =
        "CREATE TABLE prefs(key TEXT NOT NULL PRIMARY KEY, kind INTEGER NOT NULL, "
        "value NOT NULL) WITHOUT ROWID";
    /// Replaces one row; parameters ?1 key, ?2 kind, ?3 value.
    static constexpr const char* kReplaceRow =
        "REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)";
    static constexpr const char* kSelectRows = "SELECT key, kind, value FROM prefs";

    /// Binds `key` and `value` to a kReplaceRow statement. The texts are bound without a
    /// copy: both must outlive the statement's next step. Returns the result code.
    static int BindRow(sqlite3_stmt* stmt, const std::string& key, const PrefsValue& value);

    /// Decodes the current row of a kSelectRows statement. Returns nullopt, with the reason
    /// in `*why`, for a row no version of the game writes (unknown kind, value of the wrong
    /// type or out of range, key that is not text).
    static std::optional<std::pair<std::string, PrefsValue>> ReadRow(sqlite3_stmt* stmt,
                                                                     std::string* why);
};

} // namespace gild
