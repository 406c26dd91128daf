/*
 * Converts preferences to and from the key, kind and value columns of a row. BindRow fills a
 * statement's parameters, and ReadRow decodes a result row, accepting a value only when its kind
 * number and its SQLite type agree. The two must change together, since the kind numbers and the
 * float encoding are what one writes and the other expects.
 */
#include "platform/SqlitePrefStoreFormat.h"

#include <bit>
#include <fmt/format.h>
#include <limits>

namespace gild {
namespace {

// These numbers are stored in the file, so renumbering them would make existing rows unreadable or
// misread.
enum Kind : int { kInt = 1, kFloat = 2, kText = 3 };

int BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    // sqlite3_bind_text64 keeps the exact bytes: SQLite does not check or convert UTF-8.
    return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* stmt, int index) {
    const auto* text = static_cast<const char*>(sqlite3_column_blob(stmt, index));
    const int bytes = sqlite3_column_bytes(stmt, index);
    return text == nullptr ? std::string{} : std::string(text, static_cast<size_t>(bytes));
}

} // namespace

int SqlitePrefStoreFormat::BindRow(sqlite3_stmt* stmt, const std::string& key,
                                   const PrefsValue& value) {
    int rc = BindText(stmt, 1, key);
    if (rc != SQLITE_OK) {
        return rc;
    }
    if (const auto* i = std::get_if<int32_t>(&value)) {
        rc = sqlite3_bind_int(stmt, 2, kInt);
        return rc != SQLITE_OK ? rc : sqlite3_bind_int64(stmt, 3, *i);
    }
    if (const auto* f = std::get_if<float>(&value)) {
        rc = sqlite3_bind_int(stmt, 2, kFloat);
        // Going through uint32_t keeps a set sign bit from making the stored integer negative:
        // 1.0f is stored as 1065353216 and -2.0f as 3221225472.
        return rc != SQLITE_OK ? rc : sqlite3_bind_int64(stmt, 3, std::bit_cast<uint32_t>(*f));
    }
    // What is left must be a std::string; std::get throws for any other alternative.
    rc = sqlite3_bind_int(stmt, 2, kText);
    return rc != SQLITE_OK ? rc : BindText(stmt, 3, std::get<std::string>(value));
}

std::optional<std::pair<std::string, PrefsValue>> SqlitePrefStoreFormat::ReadRow(sqlite3_stmt* stmt,
                                                                                 std::string* why) {
    // Result columns count from 0, while the parameters in BindRow count from 1.
    if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT) {
        *why = "a key that is not text";
        return std::nullopt;
    }
    // column_blob of a TEXT value is its stored bytes, unconverted, NUL bytes included.
    std::string key = ColumnText(stmt, 0);
    const int64_t kind = sqlite3_column_int64(stmt, 1);
    const int type = sqlite3_column_type(stmt, 2);
    if (kind == kInt && type == SQLITE_INTEGER) {
        const int64_t v = sqlite3_column_int64(stmt, 2);
        // The range is checked before narrowing, as 2147483648 would otherwise turn into
        // -2147483648. A value outside it falls through to the error at the end, as does an
        // unknown kind.
        if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
            return std::pair{std::move(key), PrefsValue{static_cast<int32_t>(v)}};
        }
    } else if (kind == kFloat && type == SQLITE_INTEGER) {
        const int64_t v = sqlite3_column_int64(stmt, 2);
        if (v >= 0 && v <= std::numeric_limits<uint32_t>::max()) {
            return std::pair{std::move(key),
                             PrefsValue{std::bit_cast<float>(static_cast<uint32_t>(v))}};
        }
    } else if (kind == kText && type == SQLITE_TEXT) {
        return std::pair{std::move(key), PrefsValue{ColumnText(stmt, 2)}};
    }
    *why = fmt::format("a row of kind {} with a value of SQLite type {}", kind, type);
    return std::nullopt;
}

} // namespace gild
