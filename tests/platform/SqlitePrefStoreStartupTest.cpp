// Start-up on files that are not a valid store: set aside untouched, never deleted, one
// error line, and a fresh store in their place.

#include "StoreTestSupport.h"

#include <engine/Log.h>
#include <platform/SqlitePrefStore.h>
#include <platform/SqlitePrefStoreFormat.h>

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <sqlite3.h>
#include <string>

namespace gild {
namespace {

namespace fs = std::filesystem;

const char* const kFile = SqlitePrefStore::kFileName;

// A valid store with enough rows to span many pages, closed cleanly.
void MakeValidStore(const fs::path& dir) {
    SqlitePrefStore store(SqlitePrefStoreDef{.dataDir = dir});
    for (int i = 0; i < 300; ++i) {
        store.SetString("key" + std::to_string(i),
                        std::string(200, static_cast<char>('a' + i % 26)));
    }
    store.SetInt("NewAllGold", 10000000);
    store.Close();
}

// A small valid store of two rows, "KeyA" and "KeyB", whose bytes `edit` then changes in
// place (the rows sit in one page of the file).
void MakeEditedStore(const fs::path& dir,
                     const std::function<void(std::string&, size_t a, size_t b)>& edit) {
    {
        SqlitePrefStore store(SqlitePrefStoreDef{.dataDir = dir});
        store.SetInt("KeyA", 1);
        store.SetInt("KeyB", 2);
    }
    std::string bytes = test::ReadBytes(dir / kFile);
    const size_t a = bytes.find("KeyA");
    const size_t b = bytes.find("KeyB");
    ASSERT_NE(a, std::string::npos);
    ASSERT_NE(b, std::string::npos);
    edit(bytes, a, b);
    test::WriteBytes(dir / kFile, bytes);
}

std::string Garbage(size_t size) {
    std::mt19937 rng(42);
    std::string s(size, '\0');
    for (char& c : s) {
        c = static_cast<char>(rng() & 0xff);
    }
    return s;
}

// A write-ahead log of another database, holding frames for pages 1 and up.
std::string ForeignLog() {
    test::TestDir other;
    const fs::path file = other / "other.db";
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; "
                 "CREATE TABLE scores(name, points); INSERT INTO scores VALUES('a', 1)",
                 nullptr, nullptr, nullptr);
    std::string log = test::ReadBytes(fs::path(file.string() + "-wal"));
    sqlite3_close(db);
    return log;
}

struct BadStart {
    const char* name;
    std::function<void(const fs::path& dir)> make;
    bool setAside; // false: SQLite and the store accept the file as an empty store
};

const BadStart kBadStarts[] = {
    {"Garbage", [](const fs::path& d) { test::WriteBytes(d / kFile, Garbage(8192)); }, true},
    {"Truncated",
     [](const fs::path& d) {
         MakeValidStore(d);
         fs::resize_file(d / kFile, fs::file_size(d / kFile) / 2);
     },
     true},
    {"DamagedHeader",
     [](const fs::path& d) {
         MakeValidStore(d);
         std::string bytes = test::ReadBytes(d / kFile);
         bytes.replace(0, 16, "Not a database!!");
         test::WriteBytes(d / kFile, bytes);
     },
     true},
    {"DamagedPageSize",
     [](const fs::path& d) {
         MakeValidStore(d);
         std::string bytes = test::ReadBytes(d / kFile);
         bytes[16] = 0x03; // page size 0x0300 = 768, not a power of two
         test::WriteBytes(d / kFile, bytes);
     },
     true},
    {"StrayLogOfAnotherDatabase",
     [](const fs::path& d) {
         MakeValidStore(d);
         test::WriteBytes(d / (std::string(kFile) + "-wal"), ForeignLog());
     },
     true},
    {"LogNextToAnEmptyFile",
     [](const fs::path& d) {
         test::WriteBytes(d / kFile, "");
         test::WriteBytes(d / (std::string(kFile) + "-wal"), ForeignLog());
     },
     true},
    {"AnotherProgramsDatabase",
     [](const fs::path& d) {
         test::RawExec(d / kFile, "CREATE TABLE scores(name, points); INSERT INTO scores "
                                  "VALUES('a', 1)");
     },
     true},
    // Our table and header in a UTF-16 database: keys would read back as other bytes.
    {"Utf16Database",
     [](const fs::path& d) {
         test::RawExec(d / kFile,
                       std::string("PRAGMA encoding='UTF-16le'; ") +
                           SqlitePrefStoreFormat::kCreateTable + "; PRAGMA application_id=" +
                           std::to_string(SqlitePrefStoreFormat::kApplicationId) +
                           "; PRAGMA user_version=1; INSERT INTO prefs VALUES('NewAllGold', 1, 5)");
     },
     true},
    {"RowOfUnknownKind",
     [](const fs::path& d) {
         MakeValidStore(d);
         test::RawExec(d / kFile, "INSERT INTO prefs VALUES('odd', 9, 1)");
     },
     true},
    {"FloatStoredAsReal",
     [](const fs::path& d) {
         MakeValidStore(d);
         test::RawExec(d / kFile, "INSERT INTO prefs VALUES('bar', 2, 0.5)");
     },
     true},
    {"UnsupportedSchemaFormat",
     [](const fs::path& d) {
         MakeValidStore(d);
         std::string bytes = test::ReadBytes(d / kFile);
         bytes.replace(44, 4, std::string("\0\0\0\x05", 4)); // SQLite reads formats 1..4
         test::WriteBytes(d / kFile, bytes);
     },
     true},
    // quick_check passes both, yet a write would go beside the old row.
    {"RowsOutOfKeyOrder",
     [](const fs::path& d) {
         MakeEditedStore(d, [](std::string& bytes, size_t a, size_t b) {
             bytes[a + 3] = 'B';
             bytes[b + 3] = 'A';
         });
     },
     true},
    {"SameKeyTwice",
     [](const fs::path& d) {
         MakeEditedStore(d, [](std::string& bytes, size_t, size_t b) { bytes[b + 3] = 'A'; });
     },
     true},
    // Objects beside the store's own, under the reminders' notify_ names or on their tables:
    // a trigger runs on the store's writes (it can rewrite the wallet or fail every commit).
    {"TriggerOnPrefsNamedLikeTheReminders",
     [](const fs::path& d) {
         MakeValidStore(d);
         test::RawExec(d / kFile, "CREATE TRIGGER notify_gold AFTER INSERT ON prefs BEGIN "
                                  "UPDATE prefs SET value = 0 WHERE key = 'NewAllGold'; END");
     },
     true},
    {"TriggerOnTheReminderTable",
     [](const fs::path& d) {
         MakeValidStore(d);
         test::RawExec(d / kFile, "CREATE TABLE notify_scheduled(id INTEGER PRIMARY KEY, x); "
                                  "CREATE TRIGGER notify_t AFTER UPDATE ON notify_scheduled "
                                  "BEGIN DELETE FROM prefs; END");
     },
     true},
    {"ViewNamedLikeTheReminders",
     [](const fs::path& d) {
         MakeValidStore(d);
         test::RawExec(d / kFile, "CREATE VIEW notify_view AS SELECT * FROM prefs");
     },
     true},
    {"IndexOnPrefsNamedLikeTheReminders",
     [](const fs::path& d) {
         MakeValidStore(d);
         test::RawExec(d / kFile, "CREATE INDEX notify_by_value ON prefs(value)");
     },
     true},
    {"ZeroLength", [](const fs::path& d) { test::WriteBytes(d / kFile, ""); }, false},
};

void PrintTo(const BadStart& c, std::ostream* os) {
    *os << c.name;
}

class SqlitePrefStoreStartupTest : public ::testing::TestWithParam<BadStart> {
protected:
    void SetUp() override { Log::Init({}, false); }
    test::TestDir dir;
};

TEST_P(SqlitePrefStoreStartupTest, BadFileIsSetAsideUntouchedAndTheStoreStartsFresh) {
    const BadStart& c = GetParam();
    c.make(dir.Path());
    const std::string log = std::string(kFile) + "-wal";
    const std::string fileBytes = test::ReadBytes(dir / kFile);
    const std::string logBytes = test::ReadBytes(dir / log);
    Log::StartCapture();

    auto store = std::make_unique<SqlitePrefStore>(SqlitePrefStoreDef{.dataDir = dir.Path()});

    EXPECT_TRUE(store->IsWriting());
    EXPECT_FALSE(store->HasKey("NewAllGold")) << "the store starts empty";
    const auto aside = test::EntriesStartingWith(dir.Path(), std::string(kFile) + ".corrupt-");
    if (c.setAside) {
        EXPECT_EQ(Log::CountCaptured(LogLevel::Error), 1);
        EXPECT_EQ(Log::CountCaptured(LogLevel::Error, "not a valid store"), 1);
        ASSERT_FALSE(aside.empty());
        const std::string stem = aside.front(); // "<file>.corrupt-<time>" sorts first
        // Compared as booleans: gtest would print megabytes of file on a mismatch.
        EXPECT_TRUE(test::ReadBytes(dir / stem) == fileBytes) << "the bad file is kept as it was";
        if (!logBytes.empty()) {
            EXPECT_TRUE(test::ReadBytes(dir / (stem + "-wal")) == logBytes) << "and its log";
        }
    } else {
        EXPECT_EQ(Log::CountCaptured(LogLevel::Error), 0);
        EXPECT_TRUE(aside.empty());
    }
    // The fresh store works and is valid from the next start on.
    store->SetInt("Credit", 77);
    store.reset();
    Log::StartCapture();
    SqlitePrefStore again(SqlitePrefStoreDef{.dataDir = dir.Path()});
    EXPECT_EQ(again.GetInt("Credit", 0), 77);
    EXPECT_EQ(Log::CountCaptured(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, SqlitePrefStoreStartupTest, ::testing::ValuesIn(kBadStarts),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(SqlitePrefStoreSetAsideTest, EachBadFileKeepsItsOwnSetAsideCopy) {
    Log::Init({}, false);
    test::TestDir dir;
    for (int i = 0; i < 2; ++i) {
        test::WriteBytes(dir / kFile, Garbage(4096 + i));
        SqlitePrefStore store(SqlitePrefStoreDef{.dataDir = dir.Path()});
        store.Close();
        fs::remove(dir / kFile); // make room for the next bad file
    }
    const auto aside = test::EntriesStartingWith(dir.Path(), std::string(kFile) + ".corrupt-");
    ASSERT_EQ(aside.size(), 2u);
    std::set<uintmax_t> sizes;
    for (const auto& name : aside) {
        sizes.insert(fs::file_size(dir / name));
    }
    EXPECT_EQ(sizes, (std::set<uintmax_t>{4096, 4097}));
}

// Files that read but that SQLite will never write, for a reason in the file itself: the
// values move to a fresh store, the file is set aside as it was, one error line.
TEST(SqlitePrefStoreSalvageTest, AFileThatCanNeverBeWrittenHasItsValuesCarriedIntoAFreshStore) {
    Log::Init({}, false);
    const struct {
        const char* name;
        char writeVersion; // header offset 18: SQLite writes versions 1 and 2 only
    } cases[] = {{"write version 3", 3}, {"write version 48", 48}, {"write version 255", '\xff'}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestDir dir;
        MakeValidStore(dir.Path());
        std::string bytes = test::ReadBytes(dir / kFile);
        bytes[18] = c.writeVersion;
        test::WriteBytes(dir / kFile, bytes);
        Log::StartCapture();

        auto store = std::make_unique<SqlitePrefStore>(SqlitePrefStoreDef{.dataDir = dir.Path()});

        EXPECT_TRUE(store->IsWriting());
        EXPECT_EQ(store->PendingKeys(), 0u) << "the carried values are written at once";
        EXPECT_EQ(store->GetInt("NewAllGold", 0), 10000000);
        EXPECT_EQ(store->GetString("key7", ""), std::string(200, 'h'));
        EXPECT_EQ(Log::CountCaptured(LogLevel::Error), 1);
        EXPECT_EQ(Log::CountCaptured(LogLevel::Error, "carried 301 values into a fresh store"), 1);
        const auto aside = test::EntriesStartingWith(dir.Path(), std::string(kFile) + ".corrupt-");
        ASSERT_FALSE(aside.empty());
        // "<file>.corrupt-<time>" sorts before its -shm and -wal.
        EXPECT_TRUE(test::ReadBytes(dir / aside.front()) == bytes) << "kept as it was";

        store->SetInt("Credit", 77);
        store.reset();
        Log::StartCapture();
        SqlitePrefStore again(SqlitePrefStoreDef{.dataDir = dir.Path()});
        EXPECT_EQ(again.GetInt("Credit", 0), 77);
        EXPECT_EQ(again.GetInt("NewAllGold", 0), 10000000);
        EXPECT_EQ(Log::CountCaptured(LogLevel::Error), 0);
    }
}

} // namespace
} // namespace gild
