// Where the game finds its data: the order of the candidates, what makes a folder usable,
// and that a broken candidate is reported rather than passed over.

#include "engine/GameData.h"

#include "support/EngineFixture.h"

#include <fstream>
#include <gtest/gtest.h>

namespace gild::test {
namespace {

namespace fs = std::filesystem;

// Each test works in a temporary folder of its own, where Folder lays out fake data folders for
// GameData to find. The folder in use is static state of GameData, so TearDown resets it;
// otherwise a folder set with Use would carry over into the next test after its files are gone.
class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override { dir = MakeTempDir("gild-gamedata"); }
    void TearDown() override {
        GameData::Reset();
        fs::remove_all(dir);
    }

    // A data folder with every required entry, less `without`.
    fs::path Folder(const std::string& name, const std::string& without = {}) {
        const fs::path root = dir / name;
        // The names passed as `without` must match an entry of this list exactly. If one is
        // dropped from the list, the folder comes out complete and the tests of broken candidates
        // fail.
        for (const auto& entry : GameData::RequiredEntries()) {
            if (entry == without) {
                continue;
            }
            fs::create_directories((root / entry).parent_path());
            // Images get the same two characters as the JSON files, so these tests rest on an
            // entry being present, not on its content.
            std::ofstream(root / entry) << "{}";
        }
        fs::create_directories(root);
        return root;
    }

    fs::path dir;
};

TEST_F(GameDataTest, CandidatesInOrder) {
    const fs::path given = Folder("given");
    const fs::path env = Folder("env");
    // Pairs with installedExe below: from prefix/bin/gildmere the search goes up to prefix and
    // then down to share/gildmere.
    const fs::path installed = Folder("prefix/share/gildmere");
    const fs::path build = Folder("build");
    const fs::path installedExe = dir / "prefix/bin/gildmere";
    const fs::path buildExe = build / "src/app/gildmere";
    const fs::path strayExe = dir / "elsewhere/gildmere";
    struct Row {
        const char* what;
        GameDataSearch search;
        fs::path root;
        const char* how;
    };
    // Each of the first four rows drops the winner of the row before and leaves the later
    // candidates complete, so only the order can decide the result.
    const Row rows[] = {
        {"the option wins", {given, env.string(), installedExe, build}, given, "--assets-dir"},
        {"then the environment", {{}, env.string(), installedExe, build}, env, "GILDMERE_ASSETS"},
        {"then the install prefix", {{}, {}, installedExe, build}, installed, "install prefix"},
        {"then the build tree", {{}, {}, buildExe, build}, build, "build tree"},
        {"the build tree when the executable is unknown", {{}, {}, {}, build}, build, "build tree"},
    };
    for (const Row& r : rows) {
        const GameDataFound found = GameData::Find(r.search);
        EXPECT_EQ(found.error, "") << r.what;
        EXPECT_EQ(found.root, r.root) << r.what;
        EXPECT_EQ(found.how, r.how) << r.what;
    }
    // An executable copied out of the build tree, with no install beside it, has no data:
    // it must not reach back into the tree it was built in.
    const GameDataFound stray = GameData::Find({{}, {}, strayExe, build});
    EXPECT_TRUE(stray.root.empty());
    // The install place is worked out from the path alone: dir/elsewhere/gildmere gives
    // dir/share/gildmere, and the error names that folder although it was never created.
    EXPECT_NE(stray.error.find((dir / "share/gildmere").string()), std::string::npos)
        << stray.error;
    EXPECT_NE(stray.error.find("--assets-dir"), std::string::npos) << stray.error;
}

TEST_F(GameDataTest, ABrokenCandidateIsAnErrorNamingWhatIsMissing) {
    const fs::path build = Folder("build");
    const fs::path noArt = Folder("prefix/share/gildmere", "assets/ui/coin.png");
    const fs::path noContent = Folder("nocontent", "content/shell.json");
    struct Row {
        const char* what;
        GameDataSearch search;
        std::vector<std::string> says;
    };
    // The first three rows also offer the complete build folder as the last candidate. A search
    // that skipped the broken one would return that root and fail the check for an empty root.
    const Row rows[] = {
        {"a given folder that does not exist",
         {dir / "nowhere", {}, {}, build},
         {(dir / "nowhere").string(), "does not exist", "--assets-dir"}},
        {"an incomplete environment folder",
         {{}, noContent.string(), {}, build},
         {"incomplete", "content/shell.json", "GILDMERE_ASSETS"}},
        {"an incomplete install is not hidden by the build tree",
         {{}, {}, dir / "prefix/bin/gildmere", build},
         {noArt.string(), "assets/ui/coin.png", "install prefix"}},
        {"an unbuilt build tree",
         {{}, {}, noContent / "src/app/gildmere", noContent},
         {"content/shell.json", "gildmere_assets"}},
    };
    for (const Row& r : rows) {
        const GameDataFound found = GameData::Find(r.search);
        EXPECT_TRUE(found.root.empty()) << r.what;
        for (const std::string& word : r.says) {
            EXPECT_NE(found.error.find(word), std::string::npos) << r.what << ": " << found.error;
        }
    }
    // Missing gives paths relative to the folder, spelled as in RequiredEntries.
    EXPECT_EQ(GameData::Missing(noArt), std::vector<std::string>{"assets/ui/coin.png"});
    EXPECT_TRUE(GameData::Missing(build).empty());
}

TEST_F(GameDataTest, TheBuildTreeIsTheNearestMarkedFolderAboveTheExecutable) {
    const fs::path build = Folder("build");
    // The marker goes into build alone. The executables in the rows are never created, so the
    // search works on the parents of a path; for prefix/bin/gildmere it finds no marker on the way
    // up and gives an empty path.
    std::ofstream(build / GameData::kBuildTreeMarker) << "marker";
    fs::create_directories(build / "tests/engine");
    const struct {
        fs::path executable;
        fs::path tree;
    } rows[] = {
        {build / "src/app/gildmere", build},
        {build / "tests/engine/engine_tests", build},
        {dir / "prefix/bin/gildmere", {}},
        {{}, {}},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(GameData::BuildTreeOf(r.executable), r.tree) << r.executable;
    }
}

TEST_F(GameDataTest, FilesAreNamedUnderTheFolderInUse) {
    GameData::Use(dir);
    // The folder in use is empty here: Content and Asset join paths without checking that the file
    // exists.
    EXPECT_EQ(GameData::Content("shell.json"), dir / "content" / "shell.json");
    EXPECT_EQ(GameData::Asset("ui/coin.png"), dir / "assets" / "ui" / "coin.png");
    // Without a folder set, this test binary (run from the build tree) finds the build's.
    GameData::Reset();
    // These two checks read real data, so the build's content and assets must be in place before
    // the test runs.
    EXPECT_TRUE(fs::exists(GameData::Content("shell.json"))) << GameData::Root();
    EXPECT_TRUE(fs::exists(GameData::Asset("ui/coin.png"))) << GameData::Root();
}

} // namespace
} // namespace gild::test
