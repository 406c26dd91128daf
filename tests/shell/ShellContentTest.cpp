// The shell's content file: whatever shape content/shell.json is in, every area keeps a
// scene, the slot menu keeps its machines and the launch scene a sane delay.

#include "shell/ShellContent.h"

#include "engine/GameData.h"
#include "engine/Log.h"
#include "support/EngineFixture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <optional>

namespace gild::test {
namespace {

// Comparing names in order catches a machine that was added, lost or moved; pictures and scenes
// are not compared.
std::vector<std::string> Names(const std::vector<SlotMachineEntry>& slots) {
    std::vector<std::string> names;
    for (const auto& s : slots) {
        names.push_back(s.name);
    }
    return names;
}

// Reads the content of a folder holding `shell` as shell.json (none: no file) and
// `settings` as settings.json.
ShellContent ReadFrom(const std::optional<std::string>& shell, const std::string& settings) {
    const auto dir = MakeTempDir("gild-shell-content");
    std::filesystem::create_directories(dir / "content");
    if (shell) {
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before Read opens it.
        std::ofstream(dir / "content" / "shell.json") << *shell;
    }
    std::ofstream(dir / "content" / "settings.json") << settings;
    // The folder in use is global state, so it is reset before the folder is deleted; otherwise
    // later reads would look in a place that is gone.
    GameData::Use(dir);
    ShellContent c = ShellContent::Read();
    GameData::Reset();
    std::filesystem::remove_all(dir);
    return c;
}

TEST(ShellContentFile, ABrokenFileKeepsTheBuiltInValues) {
    Log::Init({}, false);
    const ShellContent builtIn = ShellContent::BuiltIn();
    // These two make sure the built-in values are worth comparing with; an empty set would let the
    // checks below pass for nothing.
    ASSERT_EQ(builtIn.AreaScene("casino"), 7) << "the shipped file, built in";
    ASSERT_FALSE(builtIn.slots.empty());
    // The cases go from no file and unreadable text through wrong types to numbers out of range. A
    // slot list stands or falls as a whole: Lucky is well formed, but the entry beside it with a
    // number for a name brings back all the built-in machines.
    const std::optional<std::string> broken[] = {
        std::nullopt,
        "",
        "not json",
        "[1, 2]",
        "{}",
        R"({"areas": [], "slots": 7, "launch": 5})",
        R"({"areas": {"casino": "seven", "town": -1, "shop": 1e99, "runner": 99999999999}})",
        R"({"launch": {"k": -5}, "slots": []})",
        R"({"launch": {"k": 1000000000000}})",
        R"({"slots": [{"name": "Lucky", "picture": "🍒", "scene": 4}, {"name": 5}]})",
        R"({"slots": [{"name": "Lucky", "picture": "🍒", "scene": "4"}]})",
    };
    for (const auto& text : broken) {
        SCOPED_TRACE(text.value_or("(no file)"));
        const ShellContent c = ReadFrom(text, R"({"privacy_url": 5})");
        EXPECT_EQ(c.areas, builtIn.areas);
        EXPECT_EQ(Names(c.slots), Names(builtIn.slots));
        EXPECT_EQ(c.launchDelay, builtIn.launchDelay);
        EXPECT_EQ(c.privacyUrl, "") << "a privacy address that is not a text is none";
    }
}

TEST(ShellContentFile, GoodValuesOfAPartialFileAreTaken) {
    Log::Init({}, false);
    const ShellContent c = ReadFrom(
        R"({"launch": {"k": 0}, "areas": {"casino": 9, "town": "x"},
            "slots": [{"name": "Only", "picture": "🍒", "scene": 4}]})",
        R"({"privacy_url": "https://example.org/privacy"})");
    // Zero is a valid delay, unlike the -5 and the 1000000000000 that fall back in the test above.
    EXPECT_EQ(c.launchDelay, 0);
    EXPECT_EQ(c.AreaScene("casino"), 9);
    // Areas are judged one at a time: casino takes its 9 although town, given a text, keeps the
    // built-in scene.
    EXPECT_EQ(c.AreaScene("town"), ShellContent::BuiltIn().AreaScene("town"));
    EXPECT_EQ(Names(c.slots), std::vector<std::string>{"Only"});
    EXPECT_EQ(c.privacyUrl, "https://example.org/privacy");
}

} // namespace
} // namespace gild::test
