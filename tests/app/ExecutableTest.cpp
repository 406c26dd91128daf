// The game executable as a player or a script starts it: options, exit codes, scripts,
// saved state across runs, and one instance per data directory.

#include "RunGame.h"
#include "support/EngineFixture.h"

#include <csignal>
#include <fstream>
#include <gmock/gmock.h>
#include <thread>

namespace gild::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Counts line ends, not lines: "a\nb" gives 1, as the last piece has none.
int Lines(const std::string& s) {
    return static_cast<int>(std::count(s.begin(), s.end(), '\n'));
}

// Each test has its own data directory, while all runs within a test share it. Saved values, the
// log and the lock therefore pass from one run to the next.
class Executable : public ::testing::Test {
protected:
    void SetUp() override { dir = MakeTempDir("gild-exe"); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The extra options go after the fixed ones, so a row such as "--fixed-dt -1" comes second to
    // a valid 0.02 and must still be reported.
    std::vector<std::string> Headless(std::vector<std::string> more) {
        std::vector<std::string> a{"--data-dir", dir.string(), "--headless", "--fixed-dt",
                                   "0.02",       "--fast",     "--seed",     "7"};
        a.insert(a.end(), more.begin(), more.end());
        return a;
    }
    // The temporary stream closes before the path is returned, so the game started with it reads
    // the complete script.
    std::string Script(const std::string& name, const std::string& text) {
        const auto path = dir / name;
        std::ofstream(path) << text;
        return path.string();
    }
    std::filesystem::path dir;
};

struct BadStart {
    const char* name;
    std::vector<std::string> args;
    const char* message;
};

TEST_F(Executable, BadOptionsAndUnknownScenesGiveOneLineAndExitCodeTwo) {
    const BadStart cases[] = {
        {"unknown option", {"--bogus"}, "bogus"},
        {"negative step", {"--fixed-dt", "-1"}, "fixed-dt"},
        {"not a number", {"--seed", "abc"}, "seed"},
        {"unknown scene", {"--scene", "Nowhere"}, "unknown scene 'Nowhere'"},
        {"unknown index", {"--scene", "99"}, "unknown scene '99'"},
        {"missing script", {"--script", "/nonexistent/x.txt"}, "x.txt"},
    };
    for (const auto& c : cases) {
        const GameRun r = RunGame(Headless(c.args));
        EXPECT_EQ(r.exitCode, 2) << c.name << ": " << r.err;
        EXPECT_THAT(r.err, HasSubstr(c.message)) << c.name;
        // Counting begins at the program's own prefix, so text printed before it does not matter.
        // Without the prefix, find gives npos and substr throws, which fails the test too.
        EXPECT_EQ(Lines(r.err.substr(r.err.find("gildmere:"))), 1) << c.name << ": " << r.err;
    }
}

TEST_F(Executable, ScriptErrorsNameTheFileAndLine) {
    // Script lines count from 1, so an error in the second command is reported as ":2:".
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"wait 1\nfly away\n", ":2: unknown command 'fly'"},
        {"frames\n", ":1: frames takes 1 arguments, not 0"},
        {"wait 1\nset-pref A 1\n", ":2: set-pref only works before the scene is built"},
        {"expect-text \"unclosed\n", ":1: unclosed quote"},
    };
    for (const auto& c : cases) {
        const GameRun r = RunGame(Headless({"--script", Script("bad.txt", c.text)}));
        EXPECT_EQ(r.exitCode, 2) << c.text;
        EXPECT_THAT(r.err, HasSubstr(c.message)) << c.text;
    }
}

TEST_F(Executable, ScriptChecksPassAndAFailedCheckSaysWhatItWantedAndFound) {
    // The set-pref lines have to come first, because they are refused once the scene is built. The
    // scene is then checked both by name and by index.
    const std::string ok = Script("ok.txt", "set-pref NewAllGold 250\n"
                                            "set-pref Ratio 0.5\n"
                                            "set-pref Name \"Lucky Star\"\n"
                                            "set-pref Digits text:123\n"
                                            "frames 3\n"
                                            "expect-scene Launch\n"
                                            "expect-scene 0\n"
                                            "expect-pref NewAllGold 250\n"
                                            "expect-pref Ratio 0.5\n"
                                            "expect-pref Name \"Lucky Star\"\n"
                                            "expect-pref Digits 123\n"
                                            "wait 0.5\n"
                                            "quit\n");
    const GameRun pass = RunGame(Headless({"--script", ok}));
    EXPECT_EQ(pass.exitCode, 0) << pass.err;

    // Sets nothing itself: the 250 it must find was saved by the passing run before it, in the
    // same directory.
    const std::string bad = Script("bad.txt", "frames 1\nexpect-pref NewAllGold 300\n");
    const GameRun fail = RunGame(Headless({"--script", bad}));
    // A failed check ends with 1, apart from the 2 for options or scripts that cannot be used.
    EXPECT_EQ(fail.exitCode, 1);
    EXPECT_THAT(fail.err, HasSubstr("bad.txt:2: expect-pref NewAllGold: wanted 300, found 250"));

    // No --scene is given, so the game opens on scene 0, Launch, and the expectation of Home must
    // fail.
    const std::string scene = Script("scene.txt", "expect-scene Home\n");
    const GameRun wrongScene = RunGame(Headless({"--script", scene}));
    EXPECT_EQ(wrongScene.exitCode, 1);
    EXPECT_THAT(wrongScene.err, HasSubstr("wanted Home, found 0 (Launch)"));
}

TEST_F(Executable, SavedStateSurvivesARestart) {
    const GameRun first =
        RunGame(Headless({"--script", Script("a.txt", "set-pref Gems 42\nframes 2\n")}));
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // This script only reads, so the 42 can come from nowhere but the files the first process
    // left.
    const GameRun second =
        RunGame(Headless({"--script", Script("b.txt", "expect-pref Gems 42\n")}));
    EXPECT_EQ(second.exitCode, 0) << second.err;
    EXPECT_TRUE(std::filesystem::exists(dir / "gildmere.log"));
}

TEST_F(Executable, QuitAfterStatsAndStartSceneByName) {
    const GameRun r = RunGame(Headless({"--scene", "Home", "--quit-after", "1", "--stats"}));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_THAT(r.out, HasSubstr("p99 ms"));
    EXPECT_THAT(r.out, HasSubstr("Home"));
    // The spaces around 50 keep a longer number such as 150 or 500 from matching.
    EXPECT_THAT(r.out, HasSubstr(" 50 ")) << "1 s of game time at 0.02 s a frame";
}

TEST_F(Executable, QuitAfterCountsRunningTimeSoAStoppedGameStillQuits) {
    // A run that ends in a crash sets the game speed to 0 and waits for the player; the
    // game clock stands still there, running time does not.
    const GameRun r = RunGame(Headless({"--scene", "Game", "--quit-after", "12"}));
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST_F(Executable, ListNodesPrintsTheStartScene) {
    const GameRun r = RunGame(Headless({"--list-nodes"}));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_THAT(r.out, HasSubstr("scene 0 Launch"));
}

TEST_F(Executable, ASecondInstanceOnTheSameDataDirectoryIsRefused) {
    const std::string log = (dir / "first.out").string();
    // Started without --quit-after, so it is still running and holding its lock when the second
    // instance is tried.
    const int first = StartGame(Headless({}), log);
    ASSERT_GT(first, 0);
    // The first instance has its lock once it logs its start.
    bool started = false;
    // Sleeps at most 500 times 20 ms, about 10 s, before giving up.
    for (int i = 0; i < 500 && !started; ++i) {
        // Opened anew on each pass to read from the beginning. While the log does not exist yet
        // the text is simply empty and the loop goes on.
        std::ifstream in(dir / "gildmere.log");
        std::string text((std::istreambuf_iterator<char>(in)), {});
        started = text.find("started with data directory") != std::string::npos;
        if (!started) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    ASSERT_TRUE(started);
    const GameRun second = RunGame(Headless({"--quit-after", "0.1"}));
    // Exit code 3 is for a data directory that cannot be locked, so a script can tell it from bad
    // options, which give 2.
    EXPECT_EQ(second.exitCode, 3);
    EXPECT_THAT(second.err, HasSubstr("already running"));
    kill(first, SIGTERM);
    // WaitGame would return -15 if SIGTERM had simply killed the process, so 0 shows that the game
    // handled the signal and ended by itself.
    EXPECT_EQ(WaitGame(first), 0) << "a terminated game quits cleanly";
    // The same command that was refused a moment ago must now work, which shows that the lock went
    // with the first instance.
    const GameRun third = RunGame(Headless({"--quit-after", "0.1"}));
    EXPECT_EQ(third.exitCode, 0) << third.err;
}

TEST_F(Executable, ALockThatCannotBeTakenRefusesTheStart) {
    // A folder under the lock's name cannot be opened as a lock file. The game must then stop with
    // a reason rather than run on without a lock.
    std::filesystem::create_directory(dir / "gildmere.lock");
    const GameRun r = RunGame(Headless({"--quit-after", "0.1"}));
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_THAT(r.err, HasSubstr("gildmere.lock (it is a folder; remove it); refusing to start"));
}

} // namespace
} // namespace gild::test
