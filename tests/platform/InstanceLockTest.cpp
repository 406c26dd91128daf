// One running game per data directory, and a killed game never blocks the next start.

#include "StoreTestSupport.h"

#include <platform/InstanceLock.h>

#include <functional>
#include <gtest/gtest.h>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace gild {
namespace {

// Takes the instance lock through InstanceLock::Acquire and checks its three outcomes: a lock that
// is held, a lock object that holds nothing, and no value at all with the reason in the error
// string. Holding follows the returned object's lifetime, so the tests keep the first lock in
// scope while they ask for a second one. Most of them ask twice within one process; one forks a
// child, so that the holder is a separate process that can be killed.
TEST(InstanceLockTest, SecondInstanceIsRefusedWithAClearMessage) {
    test::TestDir dir;
    std::string error;
    auto first = InstanceLock::Acquire(dir.Path(), &error);
    ASSERT_TRUE(first.has_value()) << error;
    EXPECT_TRUE(first->IsHeld());
    EXPECT_EQ(first->File(), dir / InstanceLock::kFileName);

    const auto second = InstanceLock::Acquire(dir.Path(), &error);
    EXPECT_FALSE(second.has_value());
    EXPECT_NE(error.find("another Gildmere Casino is already running with data directory " +
                         dir.Path().string()),
              std::string::npos)
        << error;
    EXPECT_NE(error.find(std::to_string(::getpid())), std::string::npos) << error;
}

TEST(InstanceLockTest, ReleasedOrMovedLockBehavesAsOneHolder) {
    test::TestDir dir;
    std::string error;
    {
        auto first = InstanceLock::Acquire(dir.Path(), &error);
        ASSERT_TRUE(first.has_value());
        // Moving out of the optional leaves it engaged with a moved-from lock, so the reset below
        // really runs that object's destructor.
        InstanceLock moved = std::move(*first);
        first.reset(); // the moved-from object must not release the lock
        EXPECT_FALSE(InstanceLock::Acquire(dir.Path(), &error).has_value());
    }
    // `moved` ended with the block, so the directory is free again.
    EXPECT_TRUE(InstanceLock::Acquire(dir.Path(), &error).has_value()) << error;
}

TEST(InstanceLockTest, KilledHolderReleasesTheLock) {
    test::TestDir dir;
    // The child reports over this pipe once it has tried the lock, so the parent never asks before
    // the child has it.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(ready[0]);
        // Taken after the fork, so the child alone holds it and the parent has no share in it.
        auto lock = InstanceLock::Acquire(dir.Path(), nullptr);
        const char held = lock && lock->IsHeld() ? 'y' : 'n';
        [[maybe_unused]] const ssize_t n = ::write(ready[1], &held, 1);
        while (true) {
            ::pause(); // hold the lock until killed
        }
    }
    ::close(ready[1]);
    char held = 0;
    // Blocks until the child reports. With the parent's write end closed, a child that died early
    // gives end of file and a failed assertion instead of a hang.
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(held, 'y');

    std::string error;
    EXPECT_FALSE(InstanceLock::Acquire(dir.Path(), &error).has_value());
    EXPECT_NE(error.find(std::to_string(pid)), std::string::npos) << error;

    ::kill(pid, SIGKILL);
    // Only after the child has been reaped is it certain that the kernel has closed its files;
    // asking sooner could still find the lock held.
    ASSERT_EQ(::waitpid(pid, nullptr, 0), pid);
    auto lock = InstanceLock::Acquire(dir.Path(), &error);
    ASSERT_TRUE(lock.has_value()) << error;
    EXPECT_TRUE(lock->IsHeld());
}

TEST(InstanceLockTest, FolderThatCannotHoldTheLockFileGivesALockThatHoldsNothing) {
    test::TestDir dir;
    test::WriteBytes(dir / "file", "x");
    std::string error;
    // `file` is a regular file, so no directory can exist below it. This is not a refusal: a value
    // comes back with the error filled in, and only IsHeld() tells it from a real lock.
    auto lock = InstanceLock::Acquire(dir / "file" / "data", &error);
    ASSERT_TRUE(lock.has_value());
    EXPECT_FALSE(lock->IsHeld());
    EXPECT_NE(error.find("cannot create the lock file"), std::string::npos) << error;
}

// Whatever keeps the lock from being taken refuses the start with the reason; only a lock
// file that can merely be read still locks.
TEST(InstanceLockTest, ALockFileThatCannotBeLockedRefusesTheStart) {
    const struct {
        const char* name;
        // Puts the obstacle at the lock's path before the first Acquire.
        std::function<void(const std::filesystem::path& lock)> make;
        bool held; // the first start takes a lock (and a second one is refused)
    } cases[] = {
        {"folder", [](const auto& lock) { std::filesystem::create_directory(lock); }, false},
        {"fifo", [](const auto& lock) { ASSERT_EQ(::mkfifo(lock.c_str(), 0644), 0); }, false},
        {"link to a folder",
         [](const auto& lock) {
             std::filesystem::create_directory(lock.parent_path() / "elsewhere");
             std::filesystem::create_directory_symlink(lock.parent_path() / "elsewhere", lock);
         },
         false},
        // A link of any kind: a dangling one let two games run on one store, and the pid
        // was written into whatever file a link led to.
        {"dangling link",
         [](const auto& lock) {
             std::filesystem::create_symlink(lock.parent_path() / "nowhere" / "lock", lock);
         },
         false},
        {"link to a regular file",
         [](const auto& lock) {
             test::WriteBytes(lock.parent_path() / "precious", "keep me");
             std::filesystem::create_symlink(lock.parent_path() / "precious", lock);
         },
         false},
        {"hard link to another file",
         [](const auto& lock) {
             test::WriteBytes(lock.parent_path() / "precious", "keep me");
             // A hard link looks like a regular file and no symlink check notices it; its link
             // count of 2 is what differs.
             std::filesystem::create_hard_link(lock.parent_path() / "precious", lock);
         },
         false},
        {"read-only file",
         [](const auto& lock) {
             test::WriteBytes(lock, "1\n");
             std::filesystem::permissions(lock, std::filesystem::perms::owner_read);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new directory for each case, so no obstacle or `precious` file carries over.
        test::TestDir dir;
        c.make(dir / InstanceLock::kFileName);
        std::string error;
        auto first = InstanceLock::Acquire(dir.Path(), &error);
        // Checked before the branch on `held`, because a refused start must leave the linked
        // file's content alone too.
        if (std::filesystem::exists(dir / "precious")) {
            EXPECT_EQ(test::ReadBytes(dir / "precious"), "keep me");
        }
        if (!c.held) {
            EXPECT_FALSE(first.has_value());
            EXPECT_NE(error.find("cannot take the lock"), std::string::npos) << error;
            EXPECT_NE(error.find("refusing to start"), std::string::npos) << error;
            continue;
        }
        ASSERT_TRUE(first.has_value()) << error;
        EXPECT_TRUE(first->IsHeld());
        EXPECT_FALSE(InstanceLock::Acquire(dir.Path(), &error).has_value());
        // The second refusal must blame a running holder, not a lock file that cannot be used.
        EXPECT_NE(error.find("already running"), std::string::npos) << error;
    }
}

} // namespace
} // namespace gild
