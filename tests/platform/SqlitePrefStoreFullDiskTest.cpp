// A real full disk (a small tmpfs): a start on it shows the saved values and writes once
// there is room, and a game killed while its writes fail for lack of space leaves the
// store sound and its values readable.

#include "StoreTestSupport.h"

#include <engine/Log.h>
#include <platform/SqlitePrefStore.h>

#include <chrono>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace gild {
namespace {

namespace fs = std::filesystem;

constexpr size_t kDiskBytes = 2 * 1024 * 1024;
constexpr int kKeysPerFrame = 20;

std::string Key(int i) {
    return "k" + std::to_string(i);
}

class SqlitePrefStoreFullDiskTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Init({}, false);
        if (disk.Failure()) {
            GTEST_SKIP() << "no small file system here: " << *disk.Failure();
        }
        SqlitePrefStore store(SqlitePrefStoreDef{.dataDir = data});
        store.SetInt("NewAllGold", 10000000);
        store.SetString("TIMER_KEY", "saved");
        for (int i = 0; i < kKeysPerFrame; ++i) {
            store.SetInt(Key(i), 0);
        }
        store.Close();
    }
    test::TestDir root;
    fs::path data = root / "disk";
    test::SmallDisk disk{data, kDiskBytes};
};

TEST_F(SqlitePrefStoreFullDiskTest, AStartOnAFullDiskShowsTheSavedValuesAndWritesOnceThereIsRoom) {
    disk.Fill(0);
    Log::StartCapture();
    auto store = std::make_unique<SqlitePrefStore>(SqlitePrefStoreDef{.dataDir = data});
    EXPECT_FALSE(store->IsWriting());
    EXPECT_EQ(store->GetInt("NewAllGold", 0), 10000000) << "the saved values are shown";
    EXPECT_EQ(store->GetString("TIMER_KEY", ""), "saved");
    EXPECT_EQ(Log::CountCaptured(LogLevel::Error, "tries again"), 1);
    for (int frame = 0; frame < 20; ++frame) {
        store->SetInt("NewAllGold", 10000000 + frame);
        store->CommitFrame();
    }
    EXPECT_FALSE(store->IsWriting());

    disk.Free();
    for (int frame = 0; frame < 600 && !store->IsWriting(); ++frame) {
        store->SetInt("NewAllGold", store->GetInt("NewAllGold", 0) + 1);
        store->CommitFrame();
    }
    EXPECT_TRUE(store->IsWriting());
    EXPECT_EQ(Log::CountCaptured(LogLevel::Info, "written again"), 1);
    EXPECT_EQ(Log::CountCaptured(LogLevel::Error), 1);
    const int32_t gold = store->GetInt("NewAllGold", 0);
    store.reset();

    SqlitePrefStore reopened(SqlitePrefStoreDef{.dataDir = data});
    EXPECT_TRUE(reopened.IsWriting());
    EXPECT_EQ(reopened.GetInt("NewAllGold", 0), gold);
    EXPECT_EQ(reopened.GetString("TIMER_KEY", ""), "saved");
}

// A game killed on a full disk can leave the log's index (-shm) short of its size: killed
// while it grew the index, or before it made one. No reader can grow it without room; the
// start still shows what the log holds, read-only, and writes once there is room without
// ever putting defaults over the saved values.
TEST_F(SqlitePrefStoreFullDiskTest,
       AStartOnAFullDiskAfterAKillShowsTheSavedValuesWhateverTheIndexIsLeftAt) {
    const struct {
        const char* name;
        std::optional<uintmax_t> indexBytes; // nullopt: no index file at all
        bool writesAtOnce; // a whole index needs no room: the store opens for writing
    } cases[] = {
        {"index left whole", 32768, true},
        {"killed while growing the index", 20480, false},
        {"index created, never grown", 0, false},
        {"no index", std::nullopt, false},
    };
    const fs::path file = data / SqlitePrefStore::kFileName;
    const fs::path index = data / "prefs.sqlite3-shm";
    int32_t gold = 20000000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        disk.Free();
        ++gold;
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            Log::Init({}, false);
            SqlitePrefStore writer(SqlitePrefStoreDef{.dataDir = data});
            writer.SetInt("NewAllGold", gold);
            writer.CommitFrame();
            ::_exit(writer.IsWriting() ? 0 : 1); // no Close: the log stays, as after a kill
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        ASSERT_GT(fs::file_size(data / "prefs.sqlite3-wal"), 0u);
        if (c.indexBytes) {
            fs::resize_file(index, *c.indexBytes);
        } else {
            fs::remove(index);
        }
        disk.Fill(0);

        Log::StartCapture();
        auto store = std::make_unique<SqlitePrefStore>(SqlitePrefStoreDef{.dataDir = data});
        EXPECT_EQ(store->IsWriting(), c.writesAtOnce);
        EXPECT_EQ(store->GetInt("NewAllGold", 0), gold) << "the frame in the log is shown";
        EXPECT_EQ(store->GetString("TIMER_KEY", ""), "saved");
        EXPECT_EQ(Log::CountCaptured(LogLevel::Error, "tries again"), c.writesAtOnce ? 0 : 1);
        EXPECT_EQ(Log::CountCaptured(LogLevel::Error, "memory only"), 0);
        store->SetInt("k0", 7);
        store->CommitFrame();

        disk.Free();
        for (int frame = 0; frame < 600 && !store->IsWriting(); ++frame) {
            store->CommitFrame();
            store->SetInt("k1", frame);
        }
        EXPECT_TRUE(store->IsWriting());
        store.reset();
        EXPECT_EQ(test::RawQuery(file, "SELECT value FROM prefs WHERE key = 'NewAllGold'"),
                  std::vector<std::string>{std::to_string(gold)});
        EXPECT_EQ(test::RawQuery(file, "SELECT value FROM prefs WHERE key IN ('k0', 'TIMER_KEY') "
                                       "ORDER BY key"),
                  (std::vector<std::string>{"saved", "7"}));
    }
}

// Child side: each frame stores n under k0..k19 and a text of random size, commits, and
// sends n when the commit reached the file, -n when it failed (no room). Killed by the
// parent.
[[noreturn]] void RunWriter(const fs::path& dir, int ackFd, uint32_t seed) {
    Log::Init({}, false);
    std::mt19937 rng(seed);
    std::uniform_int_distribution<size_t> padBytes(1, 256 * 1024);
    SqlitePrefStore store(SqlitePrefStoreDef{.dataDir = dir, .checkpointPages = 4});
    int32_t n = store.GetInt(Key(0), 0);
    while (true) {
        ++n;
        for (int i = 0; i < kKeysPerFrame; ++i) {
            store.SetInt(Key(i), n);
        }
        store.SetString("Pad", std::string(padBytes(rng), static_cast<char>('a' + n % 26)));
        store.CommitFrame();
        const int32_t report = store.IsWriting() && store.PendingKeys() == 0 ? n : -n;
        if (::write(ackFd, &report, sizeof report) != static_cast<ssize_t>(sizeof report)) {
            ::_exit(0);
        }
    }
}

TEST_F(SqlitePrefStoreFullDiskTest, AGameKilledWhileTheDiskIsFullLeavesTheStoreSoundAndReadable) {
    std::mt19937 rng(0xf011d15cu);
    std::uniform_int_distribution<int> delayUs(0, 20000);
    std::uniform_int_distribution<size_t> room(0, 512 * 1024);
    int32_t lastAck = 0;
    int failingRounds = 0; // rounds killed while the game's commits failed for lack of room
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        disk.Free();
        disk.Fill(room(rng)); // from no room at all to room for a few frames
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            RunWriter(data, fds[1], static_cast<uint32_t>(round));
        }
        ::close(fds[1]);
        int32_t report = 0;
        bool failing = false;
        auto take = [&](int32_t r) {
            failing = r < 0;
            lastAck = r > 0 ? r : lastAck;
        };
        // Every other round the kill comes after the game's first frame, so kills land while
        // writes fail however slow the machine is at starting the game (on a loaded 2-core
        // machine a start can take longer than every delay); the other rounds can kill it
        // during its start.
        if (round % 2 == 1 &&
            ::read(fds[0], &report, sizeof report) == static_cast<ssize_t>(sizeof report)) {
            take(report);
        }
        // The kill moment is the random variable of this test, not a wait for anything.
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status));
        while (::read(fds[0], &report, sizeof report) == static_cast<ssize_t>(sizeof report)) {
            take(report);
        }
        failingRounds += failing ? 1 : 0;
        disk.Fill(0); // and the next start finds the disk full
        ::close(fds[0]);

        // Read back while the disk is still as full as the game left it.
        Log::StartCapture();
        SqlitePrefStore store(SqlitePrefStoreDef{.dataDir = data});
        EXPECT_EQ(store.GetInt("NewAllGold", 0), 10000000);
        EXPECT_EQ(store.GetString("TIMER_KEY", ""), "saved");
        const int32_t v = store.GetInt(Key(0), -1);
        for (int i = 1; i < kKeysPerFrame; ++i) {
            ASSERT_EQ(store.GetInt(Key(i), -1), v) << "frame split at key " << i;
        }
        ASSERT_GE(v, lastAck) << "an acknowledged frame is lost";
        lastAck = v;
        EXPECT_EQ(Log::CountCaptured(LogLevel::Error, "not a valid store"), 0);
        store.Close();
        // Checked as the store reads a full disk: a connection of the test's own that needs
        // room (to grow the log's index) would fail for that alone.
        EXPECT_EQ(test::RawQueryReadOnly(data / SqlitePrefStore::kFileName, "PRAGMA quick_check"),
                  std::vector<std::string>{"ok"});
    }
    EXPECT_TRUE(test::EntriesStartingWith(data, "prefs.sqlite3.corrupt").empty());
    EXPECT_GT(failingRounds, 0) << "some kills should land while writes fail for lack of room";
    EXPECT_GT(lastAck, 0) << "and some frames should have been written";
}

} // namespace
} // namespace gild
