// Content files in odd shapes: what is not a small, shallow regular file is refused before
// it is parsed, with "file: entry: reason" and a short excerpt, and every loader then uses
// its built-in content; every count a file gives has a bound.

#include "casino/FortuneWheelConfig.h"
#include "economy/EconomyContent.h"
#include "economy/ServiceSettings.h"
#include "engine/ContentFile.h"
#include "engine/GameData.h"
#include "engine/Log.h"
#include "shell/ShellContent.h"
#include "slotkit/SlotConfigLoader.h"
#include "slotkit/SlotEngine.h"
#include "themedslots/LineSlotContent.h"
#include "themedslots/SlotLobbyContent.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/stat.h>

namespace gild {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Wraps the number 1 in `depth` pairs: Nested(2, "[", "]") gives [[1]], and the opener {"a":
// gives objects inside objects. The result is well-formed JSON, so a refusal is due to depth or to
// the place it is put, not to broken syntax.
std::string Nested(int depth, const std::string& open, const std::string& close) {
    std::string s;
    for (int i = 0; i < depth; ++i) {
        s += open;
    }
    s += "1";
    for (int i = 0; i < depth; ++i) {
        s += close;
    }
    return s;
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and a loader
// called next sees the whole text. Binary mode keeps line ends as given.
void Write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// Points GameData at a private folder for the length of one test. TearDown resets GameData first,
// and the destructor, which GoogleTest runs after TearDown, then deletes the folder.
class ContentFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Init({}, false);
        fs::create_directories(root / "content");
        GameData::Use(root);
    }
    void TearDown() override { GameData::Reset(); }
    fs::path Content(const std::string& name) const { return root / "content" / name; }

    // The process id and the test name together keep tests that run side by side from sharing
    // files.
    fs::path root = fs::temp_directory_path() /
                    ("gild-content-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());

public:
    ~ContentFilesTest() override { fs::remove_all(root); }
};

TEST_F(ContentFilesTest, WhatIsNotASmallShallowRegularFileIsRefusedBeforeItIsParsed) {
    // Each row creates its own kind of odd.json. An empty `says` marks input that must be
    // accepted, which guards against limits that refuse too much.
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* says; // empty: accepted
    } cases[] = {
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }, "is not a regular file"},
        {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); },
         "is not a regular file"},
        {"missing", [](const fs::path&) {}, "cannot be read"},
        {"over the size limit",
         [](const fs::path& f) { Write(f, "{\"a\": \"" + std::string(2 << 20, 'x') + "\"}"); },
         "more than the"},
        {"lists nested 100,000 deep",
         [](const fs::path& f) { Write(f, "{\"a\": " + Nested(100000, "[", "]") + "}"); },
         "more than 32 deep"},
        {"objects nested 40 deep", [](const fs::path& f) { Write(f, Nested(40, "{\"a\": ", "}")); },
         "more than 32 deep"},
        {"brackets inside texts do not nest",
         [](const fs::path& f) {
             // Real nesting here is three: the object and two lists. The 1000 brackets sit inside
             // a text, and the escaped quote after them does not end it, so a depth count that
             // mistakes \" for the closing quote would go wrong on what follows.
             Write(f, "{\"a\": \"" + std::string(1000, '[') + "\\\"{{\", \"b\": [[1]]}");
         },
         ""},
        {"not JSON", [](const fs::path& f) { Write(f, "{\"a\": "); }, "not readable JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = Content("odd.json");
        // The row before may have left a folder or a FIFO under this name, which a plain write
        // could not replace. The "missing" row relies on this too, as it creates nothing.
        fs::remove_all(file);
        c.make(file);
        std::string why;
        const auto doc = ContentFile::Read(file, why);
        if (*c.says == '\0') {
            EXPECT_TRUE(doc.has_value()) << why;
            continue;
        }
        EXPECT_FALSE(doc.has_value());
        // "(file)" stands where an entry name would be, since the fault lies with the file as a
        // whole.
        EXPECT_TRUE(why.starts_with(file.string() + ": (file): ")) << why;
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
        // The oversized row holds over 2,097,152 characters, so a message that quoted its input in
        // full would break this bound at once.
        EXPECT_LT(why.size(), 400u) << "a short message, never the file";
    }
}

// A folder in place of a content file aborted the game ("basic_filebuf::underflow").
TEST_F(ContentFilesTest, AFolderInPlaceOfAContentFileLeavesTheBuiltInContent) {
    for (const char* name :
         {"shell.json", "settings.json", "economy.json", "slot_lobby.json", "themed_slots.json"}) {
        fs::create_directory(Content(name));
    }
    // Capture starts before the first loader runs, so that the count at the end includes what
    // ShellContent::Read logs.
    Log::StartCapture();
    const ShellContent shell = ShellContent::Read();
    EXPECT_EQ(shell.slots.size(), ShellContent::BuiltIn().slots.size());
    std::string error;
    // The loaders that follow hand their reason back through `error`, so it is checked after each
    // call, before the next one can write to it.
    ServiceSettings settings;
    EXPECT_FALSE(ServiceSettings::Load(Content("settings.json"), settings, error));
    EXPECT_NE(error.find("is not a regular file"), std::string::npos) << error;
    EXPECT_FALSE(EconomyContent::Load(Content("economy.json"), error).has_value());
    EXPECT_NE(error.find("is not a regular file"), std::string::npos) << error;
    EXPECT_FALSE(SlotLobbyContent::Load(Content("slot_lobby.json"), error).has_value());
    EXPECT_NE(error.find("is not a regular file"), std::string::npos) << error;
    const LineSlotContent machine = LineSlotContent::Load("lucky_sevens");
    EXPECT_EQ(machine.lines.size(), 3u) << "the built-in machine";
    // ShellContent::Read and LineSlotContent::Load have no error parameter, so their reasons can
    // only be seen in the log. That makes two entries the least to expect.
    EXPECT_GE(Log::CountCaptured(LogLevel::Error, "is not a regular file"), 2);
}

// Counts and numbers beyond what a scene can draw or play are refused with the reason.
TEST_F(ContentFilesTest, FortuneWheelCountsBeyondTheirBoundsAreRefused) {
    // A complete wheel that is accepted as it stands apart from the edit of each row, so a refusal
    // can be put down to that one change.
    const json wheel = json::parse(R"({"prizes": [100, 200, 300, 400, 500, 600, 700, 800],
        "highArray": [0, 1, 2], "lowArray": [0, 1, 2, 3, 4, 5, 6, 7, 0],
        "highreward": false, "lowreward": true, "speedMultiplier": 5, "duration": 6,
        "cost": 0, "lights": 29})");
    // The prize rows pin the limit exactly: 360 pass and 361 do not. The lights rows only bracket
    // theirs, between 120 and 2000.
    const struct {
        const char* name;
        std::function<void(json&)> edit;
        const char* says; // empty: accepted
    } cases[] = {
        {"lights 2147483647", [](json& j) { j["lights"] = 2147483647; }, "lights: is 2147483647"},
        {"lights 1,000,000", [](json& j) { j["lights"] = 1000000; }, "lights: is 1000000"},
        {"lights 2,000", [](json& j) { j["lights"] = 2000; }, "lights: is 2000"},
        {"lights 120", [](json& j) { j["lights"] = 120; }, ""},
        {"360 prizes, 1 degree each", [](json& j) { j["prizes"] = std::vector<int>(360, 5); }, ""},
        {"361 prizes", [](json& j) { j["prizes"] = std::vector<int>(361, 5); },
         "prizes: has 361 sectors"},
        {"20,000 prizes", [](json& j) { j["prizes"] = std::vector<int>(20000, 5); },
         "prizes: has 20000 sectors"},
        {"spin of a day", [](json& j) { j["duration"] = 86400; }, "duration: is 86400"},
        {"2^31 turns", [](json& j) { j["speedMultiplier"] = 2147483647; }, "speedMultiplier"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each row keeps edits from adding up.
        json j = wheel;
        c.edit(j);
        std::string error;
        const auto parsed = Vorantis::FortuneWheelContent::Parse(j.dump(), "wheel.json", error);
        if (*c.says == '\0') {
            EXPECT_TRUE(parsed.has_value()) << error;
            continue;
        }
        EXPECT_FALSE(parsed.has_value());
        // The file name must come directly before the entry, as in "wheel.json: lights: is 2000",
        // so a message that names the wrong entry fails even if it has the right number.
        EXPECT_NE(error.find(std::string("wheel.json: ") + c.says), std::string::npos) << error;
    }
}

TEST_F(ContentFilesTest, LineSlotCountsBeyondTheirBoundsLeaveTheBuiltInMachine) {
    json shipped;
    // Starts from the real content file in the source tree, so the "as shipped" row also checks
    // that this file loads without an error.
    std::ifstream(fs::path(GILD_SOURCE_DIR) / "content" / "themed_slots.json") >> shipped;
    const struct {
        const char* name;
        std::function<void(json&)> edit;
        const char* says; // empty: accepted
    } cases[] = {
        {"as shipped", [](json&) {}, ""},
        {"steps [1, 2147483647]",
         [](json& m) {
             // The JSON library turns this braced list into an array because its first element is
             // not a text. Entries count from 0, so steps[1] in the message is the 2147483647.
             m["steps"] = {1, 2147483647};
         },
         "steps[1]"},
        {"10,000 pay lines",
         [](json& m) {
             m["lines"] = std::vector<std::vector<int>>(10000, {1, 1, 1, 1, 1});
         },
         "lines: has 10000 entries"},
        {"a strip of 100,000 symbols",
         [](json& m) { m["strips"][0] = std::vector<std::string>(100000, "1"); },
         "strips[0]: has 100000 entries"},
        {"a bet past an int", [](json& m) { m["bet_limit"] = 4294967296LL; }, "bet_limit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json doc = shipped;
        // Only this machine is edited; the other entries of the file stay as shipped.
        c.edit(doc["lucky_sevens"]);
        Write(Content("themed_slots.json"), doc.dump());
        Log::StartCapture();
        const LineSlotContent machine = LineSlotContent::Load("lucky_sevens");
        if (*c.says == '\0') {
            EXPECT_EQ(Log::CountCaptured(LogLevel::Error), 0);
            EXPECT_EQ(machine.lines.size(), shipped["lucky_sevens"]["lines"].size());
            continue;
        }
        EXPECT_EQ(Log::CountCaptured(LogLevel::Error, c.says), 1);
        // Lines and steps are both checked whichever entry was bad: a wrong bet_limit must also
        // leave the built-in values in place, not a mix of the two.
        EXPECT_EQ(machine.lines.size(), 3u) << "the built-in machine";
        EXPECT_EQ(machine.maxSteps, 70);
    }
}

TEST_F(ContentFilesTest, ASlotMenuOfMoreEntriesThanItShowsKeepsTheBuiltInMachines) {
    json shell;
    std::ifstream(fs::path(GILD_SOURCE_DIR) / "content" / "shell.json") >> shell;
    // Copies of a real entry, so that each is acceptable by itself and only their number, 65, can
    // be refused.
    shell["slots"] = std::vector<json>(65, shell["slots"][0]);
    Write(Content("shell.json"), shell.dump());
    Log::StartCapture();
    EXPECT_EQ(ShellContent::Read().slots.size(), ShellContent::BuiltIn().slots.size());
    EXPECT_EQ(Log::CountCaptured(LogLevel::Error, "\"slots\" has 65 entries"), 1);
}

// A machine file nested 100,000 deep overflowed the stack, and the message printed the
// whole value.
TEST_F(ContentFilesTest, AMachineFileNestedDeepIsRefusedWithAShortMessage) {
    std::ifstream in(fs::path(GILD_SOURCE_DIR) / "content" / "slotkit" / "classic.json");
    const std::string machine((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    // The bet table is replaced in the text itself, between its first '[' and the next ']'. This
    // holds as long as the table in classic.json is a flat list; a nested one would be cut at its
    // first inner bracket.
    const size_t table = machine.find("\"betTable\"");
    ASSERT_NE(table, std::string::npos);
    const size_t open = machine.find('[', table);
    const size_t close = machine.find(']', open);
    // The second value is 21 lists deep, less than the 32 named in the depth messages above, so a
    // check on extreme depth alone would not be enough to refuse it.
    for (const std::string& bets : {Nested(100000, "[", "]"), "[" + Nested(20, "[", "]") + "]"}) {
        // A new engine for each text, so nothing from the first attempt can affect the second.
        Vexa::SlotEngine engine;
        // `bets` brings its own brackets, so the old pair is left out on both sides.
        const std::string text = machine.substr(0, open) + bets + machine.substr(close + 1);
        try {
            // The callback says yes to every name it is asked about, which leaves the bet table as
            // the reason for a refusal.
            Vexa::ParseSlotConfig(text, "deep.json", engine,
                                  [](const std::string&) { return true; });
            // Refusal is reported by throwing, so coming past the call means the text was taken.
            // An exception of another type is not caught here and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const Vexa::SlotConfigError& e) {
            EXPECT_TRUE(std::string_view(e.what()).starts_with("deep.json: ")) << e.what();
            EXPECT_LT(std::string_view(e.what()).size(), 400u) << e.what();
        }
    }
}

} // namespace
} // namespace gild
