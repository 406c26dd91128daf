// A writer process killed at random moments: the file stays sound, a frame is never split,
// and no acknowledged frame is lost.

#include "StoreTestSupport.h"

#include <engine/Log.h>
#include <platform/SqlitePrefStore.h>

#include <algorithm>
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
    std::uniform_int_distribution<int> delayUs(0, 8000);
    int32_t lastAck = 0;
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
        // One round in four counts the delay from the fork, so kills also land while the
        // store is opened or created; the others count it from the first acknowledged
        // frame, so they always land in the frame loop, however slow the machine is.
        int32_t firstAck = 0;
        if (round % 4 != 0) {
            ASSERT_EQ(::read(fds[0], &firstAck, sizeof firstAck),
                      static_cast<ssize_t>(sizeof firstAck));
        }
        // The kill moment is the random variable of this test, not a wait for anything.
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;
        lastAck = LastAck(fds[0], std::max(lastAck, firstAck));
        ::close(fds[0]);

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
}

} // namespace
} // namespace gild
