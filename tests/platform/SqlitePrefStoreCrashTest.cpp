// A writer process killed at random moments: the file stays sound, a frame is never split,
// and no acknowledged frame is lost.

#include "StoreTestSupport.h"

#include <engine/Log.h>
#include <platform/SqlitePrefStore.h>

#include <chrono>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace gild {
namespace {

constexpr int kKeysPerFrame = 20;
constexpr int kKills = 120;

std::string Key(int i) {
    return "k" + std::to_string(i);
}

// Child side: frame n stores n under k0..k19, commits, then acknowledges n. Ends when the
// parent goes away (the write fails) or, normally, by SIGKILL.
[[noreturn]] void RunWriter(const std::filesystem::path& dir, int ackFd) {
    Log::Init({}, false);
    // A tiny checkpoint threshold so kills also land during background checkpoints.
    SqlitePrefStore store(SqlitePrefStoreDef{.dataDir = dir, .checkpointPages = 4});
    int32_t n = store.GetInt(Key(0), 0);
    while (true) {
        ++n;
        for (int i = 0; i < kKeysPerFrame; ++i) {
            store.SetInt(Key(i), n);
        }
        store.CommitFrame();
        if (::write(ackFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) {
            ::_exit(0);
        }
    }
}

// Parent side: every acknowledgement the child wrote before it died.
int32_t LastAck(int readFd, int32_t previous) {
    int32_t ack = 0;
    int32_t last = previous;
    while (::read(readFd, &ack, sizeof ack) == static_cast<ssize_t>(sizeof ack)) {
        last = ack;
    }
    return last;
}

TEST(SqlitePrefStoreCrashTest, KilledWriterNeverSplitsAFrameOrLosesAnAcknowledgedOne) {
    Log::Init({}, false);
    Log::StartCapture();
    test::TestDir dir;
    std::mt19937 rng(0x5eed2024u);
    // From before the store exists (first rounds create it) to well into the frame loop.
    std::uniform_int_distribution<int> delayUs(0, 12000);
    int32_t lastAck = 0;
    int roundsWithNewFrames = 0;
    for (int round = 0; round < kKills; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            RunWriter(dir.Path(), fds[1]);
        }
        ::close(fds[1]);
        // The kill moment is the random variable of this test, not a wait for anything.
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;
        const int32_t ack = LastAck(fds[0], lastAck);
        ::close(fds[0]);
        roundsWithNewFrames += ack > lastAck ? 1 : 0;
        lastAck = ack;

        SqlitePrefStore store(SqlitePrefStoreDef{.dataDir = dir.Path()});
        EXPECT_EQ(test::RawQuery(store.File(), "PRAGMA quick_check"),
                  std::vector<std::string>{"ok"})
            << "round " << round;
        const int32_t v = store.GetInt(Key(0), 0);
        for (int i = 1; i < kKeysPerFrame; ++i) {
            ASSERT_EQ(store.GetInt(Key(i), 0), v) << "frame split, key " << i << " round " << round;
        }
        ASSERT_GE(v, lastAck) << "acknowledged frame lost in round " << round;
        lastAck = v; // the next child continues from what is on disk
        store.Close();
    }
    EXPECT_EQ(Log::CountCaptured(LogLevel::Error), 0);
    EXPECT_TRUE(test::EntriesStartingWith(dir.Path(), "prefs.sqlite3.corrupt").empty());
    // The kills must have hit running writers, not only start-ups.
    EXPECT_GT(roundsWithNewFrames, kKills / 2);
}

} // namespace
} // namespace gild
