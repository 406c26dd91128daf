// A store that cannot be written: the game goes on from memory, says so once, and what is
// on disk stays as it was.

#include "StoreTestSupport.h"

#include <engine/Log.h>
#include <platform/SqlitePrefStore.h>

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <unistd.h>

namespace gild {
namespace {

namespace fs = std::filesystem;

// Each test starts from a store that was closed cleanly with two known values on disk. Log capture
// begins only after that, so the counted lines come from the capped store the test opens next.
class SqlitePrefStoreFullTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Init({}, false);
        SqlitePrefStore store(SqlitePrefStoreDef{.dataDir = dir.Path()});
        store.SetInt("NewAllGold", 10000000);
        store.SetString("TIMER_KEY", "old");
        store.Close();
        Log::StartCapture();
    }
    // Reopens with the database capped a few pages above its size: the disk is "full".
    std::unique_ptr<SqlitePrefStore> OpenFull() {
        // The cap is counted in pages, taking 4096 bytes as the page size. A file of 12288 bytes
        // is 3 pages, so the cap becomes 5: small updates fit into the two spare pages, while the
        // 1 MiB of `big_` needs about 256.
        const auto pages = static_cast<int>(fs::file_size(dir / SqlitePrefStore::kFileName) / 4096);
        return std::make_unique<SqlitePrefStore>(
            SqlitePrefStoreDef{.dataDir = dir.Path(), .maxPageCount = pages + 2});
    }
    // Plays `frames` frames that each change the wallet and commit.
    static void PlayFrames(SqlitePrefStore& store, int frames) {
        // Each step reads the value back from the store before adding one, so the total comes out
        // right only if memory keeps the changes whose commit failed.
        for (int i = 0; i < frames; ++i) {
            store.SetInt("NewAllGold", store.GetInt("NewAllGold", 0) + 1);
            store.CommitFrame();
        }
    }
    int CannotWriteLines() const { return Log::CountCaptured(LogLevel::Error, "cannot write"); }

    test::TestDir dir;
    const std::string big_ = std::string(1024 * 1024, 'b');
};

TEST_F(SqlitePrefStoreFullTest, GameGoesOnFromMemoryAndTheFileKeepsItsOldValues) {
    auto store = OpenFull();
    // Opening under the cap has to succeed, because the test is about a store that loses its
    // ability to write while running.
    ASSERT_TRUE(store->IsWriting());
    store->SetString("TIMER_KEY", big_);
    PlayFrames(*store, 300);
    store->Save();
    EXPECT_FALSE(store->IsWriting());
    EXPECT_EQ(store->GetString("TIMER_KEY", ""), big_);
    // 10000000 from SetUp plus one for each of the 300 frames, none of which reached the file.
    EXPECT_EQ(store->GetInt("NewAllGold", 0), 10000300);
    EXPECT_EQ(CannotWriteLines(), 1);
    // The total is checked beside the "cannot write" count, so 300 frames and a Save may add no
    // error line of another wording. It has to come before the reset below, which logs a further
    // one.
    EXPECT_EQ(Log::CountCaptured(LogLevel::Error), 1);
    store.reset(); // quit while still full
    // The 2 are keys, not changes: TIMER_KEY was set once and NewAllGold 300 times, and each
    // counts once.
    EXPECT_EQ(Log::CountCaptured(LogLevel::Error, "quitting with 2 changed keys that could not "
                                                  "be written"),
              1)
        << "the change dropped at quit is logged";

    // The raw connection looks before a store reopens the file, so the result shows what the
    // failed writes left behind and not something a new start put right.
    EXPECT_EQ(test::RawQuery(dir / SqlitePrefStore::kFileName, "PRAGMA quick_check"),
              std::vector<std::string>{"ok"});
    SqlitePrefStore reopened(SqlitePrefStoreDef{.dataDir = dir.Path()});
    EXPECT_EQ(reopened.GetInt("NewAllGold", 0), 10000000);
    EXPECT_EQ(reopened.GetString("TIMER_KEY", ""), "old");
}

TEST_F(SqlitePrefStoreFullTest, CommitsResumeWithAllPendingKeysOnceThereIsRoomAgain) {
    auto store = OpenFull();
    store->SetString("TIMER_KEY", big_);
    PlayFrames(*store, 10);
    ASSERT_FALSE(store->IsWriting());
    store->SetString("TIMER_KEY", "small"); // frees the need for room
    // The retries are counted in frames, so shrinking this loop below the longest gap would leave
    // the store still waiting when it is checked.
    PlayFrames(*store, 600);                // enough frames to pass the longest retry gap
    EXPECT_TRUE(store->IsWriting());
    EXPECT_EQ(store->PendingKeys(), 0u);
    EXPECT_EQ(CannotWriteLines(), 1);
    EXPECT_EQ(Log::CountCaptured(LogLevel::Info, "written again"), 1);
    store.reset();

    SqlitePrefStore reopened(SqlitePrefStoreDef{.dataDir = dir.Path()});
    // 10 frames while full plus 600 afterwards make 610; the ten early changes arrive with the
    // first commit that succeeds.
    EXPECT_EQ(reopened.GetInt("NewAllGold", 0), 10000610);
    EXPECT_EQ(reopened.GetString("TIMER_KEY", ""), "small");
}

TEST_F(SqlitePrefStoreFullTest, SaveRetriesAtOnce) {
    auto store = OpenFull();
    store->SetString("TIMER_KEY", big_);
    store->CommitFrame();
    ASSERT_FALSE(store->IsWriting());
    store->SetString("TIMER_KEY", "small");
    // No frame passes between the failed commit and this call, so the recovery can only come from
    // Save and not from a retry that fell due.
    store->Save();
    EXPECT_TRUE(store->IsWriting());
    store.reset();
    SqlitePrefStore reopened(SqlitePrefStoreDef{.dataDir = dir.Path()});
    EXPECT_EQ(reopened.GetString("TIMER_KEY", ""), "small");
}

// Data directories that cannot be written. `prepare` returns a reason to skip, or nullopt.
struct Unwritable {
    const char* name;
    // Must set `*dataDir` whenever it returns nullopt, since the test opens its store there.
    std::function<std::optional<std::string>(const fs::path& root, fs::path* dataDir)> prepare;
    // Picks the expected first read, 123 or 0, and whether the test reopens the folder at the end
    // to compare the old value.
    bool oldValuesReadable;
};

const Unwritable kUnwritable[] = {
    {"ReadOnlyDirectory",
     [](const fs::path& root, fs::path* dataDir) -> std::optional<std::string> {
         *dataDir = root / "data";
         {
             // The inner scope closes this store before the permissions change, so 123 is on disk
             // while the folder can still be written.
             SqlitePrefStore store(SqlitePrefStoreDef{.dataDir = *dataDir});
             store.SetInt("NewAllGold", 123);
         }
         // Read and execute still allow listing the folder and opening its files, but no journal
         // or log can be created beside the database.
         fs::permissions(*dataDir, fs::perms::owner_read | fs::perms::owner_exec);
         if (::access(dataDir->c_str(), W_OK) == 0) {
             return "the directory stays writable after chmod (running as root)";
         }
         return std::nullopt;
     },
     true},
    {"DirectoryBelowARegularFile",
     [](const fs::path& root, fs::path* dataDir) -> std::optional<std::string> {
         // A path below a regular file cannot be created by any user, root included, so this case
         // needs no reason to skip.
         test::WriteBytes(root / "file", "x");
         *dataDir = root / "file" / "data";
         return std::nullopt;
     },
     false},
};

// gtest finds this overload through the namespace of `Unwritable` and prints the case name instead
// of the raw bytes of the struct.
void PrintTo(const Unwritable& c, std::ostream* os) {
    *os << c.name;
}

class SqlitePrefStoreUnwritableTest : public ::testing::TestWithParam<Unwritable> {
protected:
    void SetUp() override { Log::Init({}, false); }
    test::TestDir root;
};

TEST_P(SqlitePrefStoreUnwritableTest, RunsFromMemoryAndSaysSoOnce) {
    const Unwritable& c = GetParam();
    fs::path dataDir;
    if (auto skip = c.prepare(root.Path(), &dataDir)) {
        GTEST_SKIP() << *skip;
    }
    // Started after `prepare`, which may open a store of its own whose lines must not be counted.
    Log::StartCapture();
    {
        SqlitePrefStore store(SqlitePrefStoreDef{.dataDir = dataDir});
        EXPECT_FALSE(store.IsWriting());
        EXPECT_EQ(store.GetInt("NewAllGold", 0), c.oldValuesReadable ? 123 : 0);
        for (int frame = 0; frame < 100; ++frame) {
            store.SetInt("NewAllGold", frame);
            store.CommitFrame();
        }
        store.Save();
        // The last frame wrote 99. The default of -1 would show a lost key, which no frame's value
        // can be mistaken for.
        EXPECT_EQ(store.GetInt("NewAllGold", -1), 99);
    }
    // Counted after the store is destroyed, so opening, 100 frames, Save and quitting share a
    // single error line.
    EXPECT_EQ(Log::CountCaptured(LogLevel::Error), 1);
    EXPECT_EQ(Log::CountCaptured(LogLevel::Error, "in memory"), 1);
    if (c.oldValuesReadable) {
        // Needed for the reopen and also for cleanup: TestDir restores permissions on its own root
        // only, not on this folder below it.
        fs::permissions(dataDir, fs::perms::owner_all);
        SqlitePrefStore store(SqlitePrefStoreDef{.dataDir = dataDir});
        EXPECT_EQ(store.GetInt("NewAllGold", 0), 123) << "the file is left as it was";
    }
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Table, SqlitePrefStoreUnwritableTest, ::testing::ValuesIn(kUnwritable),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace gild
