// The executable's own description of itself and of its data: --help, --version, and a
// game data folder that is missing or incomplete.

#include "RunGame.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

namespace gild::test {
namespace {

using ::testing::HasSubstr;

// Runs the real executable and judges it by its exit code and output: 0 with the text on standard
// output for --help and --version, 2 with a message on standard error for a bad data folder.
TEST(DataFolder, HelpListsEveryOptionAndVersionIsTheBuilds) {
    const GameRun help = RunGame({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"--data-dir", "--assets-dir", "--seed", "--scene", "--headless",
                               "--fixed-dt", "--fast", "--quit-after", "--log-file", "--stats",
                               "--script", "--list-nodes", "--help", "--version"}) {
        EXPECT_THAT(help.out, HasSubstr(option));
    }
    const GameRun version = RunGame({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // Compared whole, so any extra line on standard output fails. The version comes from the
    // build's own macro and needs no edit here.
    EXPECT_EQ(version.out, std::string("Gildmere Casino ") + GILD_PROJECT_VERSION + "\n");
}

TEST(DataFolder, AMissingOrIncompleteFolderStopsTheGameSayingWhatIsMissing) {
    const auto dir = MakeTempDir("gild-nodata");
    // This folder exists but holds no files, which sets it apart from the row whose folder does
    // not exist.
    std::filesystem::create_directories(dir / "partial" / "content");
    struct Row {
        std::filesystem::path assets;
        std::vector<std::string> says;
    };
    const Row rows[] = {
        {dir / "nowhere", {"does not exist"}},
        {dir / "partial", {"incomplete", "content/shell.json", "assets/ui/coin.png"}},
    };
    for (const Row& r : rows) {
        // The save directory lies inside the temporary one, and --quit-after ends the run should
        // the game start after all, so the test cannot wait on it forever.
        const GameRun run = RunGame({"--data-dir", (dir / "save").string(), "--headless",
                                     "--quit-after", "1", "--assets-dir", r.assets.string()});
        EXPECT_EQ(run.exitCode, 2) << run.err;
        EXPECT_THAT(run.err, HasSubstr("gildmere: the game data folder " + r.assets.string()));
        for (const std::string& word : r.says) {
            EXPECT_THAT(run.err, HasSubstr(word));
        }
    }
    // The checks above carry on after a failure, so the folder is removed then too.
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace gild::test
