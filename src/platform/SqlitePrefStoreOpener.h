#pragma once
// Opening prefs.sqlite3 at start-up: validation, setting a damaged file aside, and the
// read-only fallback when the file cannot be written.

#include "platform/PrefsMap.h"
#include "platform/SqlitePrefStoreDb.h"

#include <filesystem>

namespace gild {

/// What start-up made of the store file.
struct SqlitePrefStoreOpened {
    /// The validated connection, set up for frame commits (WAL, synchronous=NORMAL, no
    /// automatic checkpoint). Closed when the store cannot be written: the game then runs
    /// from memory for this run.
    SqliteDb db;
    /// The preferences the file held (empty for a new or set-aside store).
    PrefsMap values;
    /// No connection because the disk is full, and `values` are what the file holds: the
    /// store should call Reopen now and then and write its keys once that works.
    bool reopenWhenThereIsRoom = false;
    /// `values` are not in the file yet: they come from a file that could never be written
    /// and was set aside; the store writes them all at once.
    bool writeValues = false;
};

class SqlitePrefStoreOpener {
public:
    /// Opens `file`, creating it and its folder when missing. Never throws.
    ///
    /// - A file that is not a valid store (not a database, damaged, failing quick_check,
    ///   another program's database or schema, rows no version of the game writes, an
    ///   empty or missing file next to a non-empty write-ahead log) is renamed, with its
    ///   -wal and -shm siblings, to "<file>.corrupt-<UTC time>" (never deleted), one
    ///   error line says so, and a new empty store is created in its place.
    /// - A zero-length file (what a crash during the very first start leaves) is a new
    ///   empty store, as SQLite itself treats it; nothing is set aside.
    /// - A file SQLite cannot read as ours ("unsupported file format", rows out of key
    ///   order or a key stored twice) is damaged too, and set aside the same way.
    /// - A file that cannot be opened for writing (read-only folder or file, folder that
    ///   cannot be created, locks, I/O errors) is never set aside: one error line says the
    ///   run keeps preferences in memory, and the values are loaded read-only when
    ///   possible.
    /// - A file that reads but refuses every write for a reason in the file itself (a
    ///   write version above 2 at header offset 18), or fails its checks the same way at
    ///   a second attempt (SQLite runs out of memory on what the file holds): its values
    ///   are read as far as they can be, the file is set aside like a damaged one, and a
    ///   fresh store receives the values (`writeValues`); one error line.
    /// - A valid file that cannot be set up for writing for lack of space (no room for the
    ///   log and index): the values are loaded and `reopenWhenThereIsRoom` is set.
    /// `maxPageCount` > 0 caps the database size in pages (tests use it to fill the store).
    static SqlitePrefStoreOpened Open(const std::filesystem::path& file, int maxPageCount);

    /// Another try at opening a valid `file` for writing, quietly: the connection, or a
    /// closed one when that still fails. Never sets anything aside and never logs.
    static SqlitePrefStoreOpened Reopen(const std::filesystem::path& file, int maxPageCount);
};

} // namespace gild
