// Splitting script lines into words, checking scripts as they are read, and the numeric
// options of the command line.

#include "app/Script.h"

#include "app/Options.h"
#include "platform/Prefs.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

namespace gild::test {
namespace {

// Covers the text side of scripts and options, with no game process. SplitScriptLine turns a line
// into words, ScriptRunner::Load checks a whole script before anything runs, and
// ApplyStartupCommands then carries out its set-pref lines, which are read back through Prefs.
// ParseOptions returns either Options or a ParseExit with a code and message.
TEST(ScriptLine, SplitsWordsQuotesAndEscapes) {
    const struct {
        const char* line;
        std::vector<std::string> words;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {"wait 2", {"wait", "2"}},
        {"  click   Canvas/Menu/Play  ", {"click", "Canvas/Menu/Play"}},
        {"expect-text Canvas/Title \"Gildmere Casino\"",
         {"expect-text", "Canvas/Title", "Gildmere Casino"}},
        {R"(type "say \"hi\" \\ bye")", {"type", R"(say "hi" \ bye)"}},
        {"set-pref Name \"\"", {"set-pref", "Name", ""}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> words;
        std::string error;
        ASSERT_TRUE(SplitScriptLine(c.line, words, error)) << c.line;
        EXPECT_EQ(words, c.words) << c.line;
    }
    std::vector<std::string> words;
    std::string error;
    EXPECT_FALSE(SplitScriptLine("type \"open", words, error));
    EXPECT_EQ(error, "unclosed quote");
}

class ScriptRead : public EngineFixture {};

// Every bad number is refused before the run starts, even on a line the run never reaches.
TEST_F(ScriptRead, BadArgumentsAreRefusedWhenTheScriptIsRead) {
    // Errors are matched by their start: file, line, then command. 2147483648 is one more than a
    // 32-bit int holds. An unmarked number that does not fit is refused, not quietly kept as text,
    // and the last script is refused for a line after its quit.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"wait nan", "s.txt:1: wait needs a number of seconds"},
        {"wait inf", "s.txt:1: wait needs"},
        {"wait -1", "s.txt:1: wait needs"},
        {"wait 1e300", "s.txt:1: wait needs"},
        {"frames -1", "s.txt:1: frames needs a count"},
        {"frames 99999999999", "s.txt:1: frames needs a count"},
        {"frames 1.5", "s.txt:1: frames needs a count"},
        {"set-pref Gold int:abc", "s.txt:1: set-pref Gold: int:abc is not a whole number"},
        {"set-pref Gold int:2147483648", "s.txt:1: set-pref Gold: int:2147483648"},
        {"set-pref Gold 99999999999", "s.txt:1: set-pref Gold: 99999999999 does not fit"},
        {"set-pref Ratio float:1e99", "s.txt:1: set-pref Ratio: float:1e99 is not a finite"},
        {"set-pref Ratio 1.0e99", "s.txt:1: set-pref Ratio: 1.0e99 does not fit a float"},
        {"clock-offset nan", "s.txt:1: clock-offset needs"},
        {"clock-offset 1e11", "s.txt:1: clock-offset needs"},
        {"frames 1\nwait 2\nquit\nwait nan", "s.txt:4: wait needs"},
    };
    for (const auto& c : cases) {
        ScriptRunner runner(engine(), "s.txt");
        std::string text = c.text;
        for (size_t at; (at = text.find("\\n")) != std::string::npos;) {
            text.replace(at, 2, "\n");
        }
        std::string error;
        EXPECT_FALSE(runner.Load(text, error)) << c.text;
        EXPECT_THAT(error, ::testing::StartsWith(c.error)) << c.text;
    }
}

TEST_F(ScriptRead, ValuesKeepTheirKindAndAByteOrderMarkIsSkipped) {
    ScriptRunner runner(engine(), "s.txt");
    std::string error;
    // The first three bytes are the UTF-8 byte order mark; left in, they would become part of the
    // first command's name. The wait and clock-offset lines only have to load: their values are
    // large but still allowed, where 1e300 and 1e11 are not.
    ASSERT_TRUE(runner.Load("\xEF\xBB\xBFset-pref Gold 5\n"
                            "set-pref Ratio 0.5\n"
                            "set-pref Big text:99999999999\n"
                            "set-pref Word 1e5\n"
                            "set-pref Low -2147483648\n"
                            "wait 86400\n"
                            "clock-offset -1e10\n",
                            error))
        << error;
    runner.ApplyStartupCommands();
    EXPECT_EQ(Prefs::GetInt("Gold", 0), 5);
    EXPECT_EQ(Prefs::GetFloat("Ratio", 0), 0.5f);
    // The text: mark lets a number too big for an int be stored, as a string.
    EXPECT_EQ(Prefs::GetString("Big", ""), "99999999999");
    // Without a decimal point 1e5 is not taken for a number, unlike 1.0e99 in the test above.
    EXPECT_EQ(Prefs::GetString("Word", ""), "1e5");
    // Written as a subtraction because 2147483648 is no int literal, so a minus sign in front of
    // it would give a wider type.
    EXPECT_EQ(Prefs::GetInt("Low", 0), -2147483647 - 1);
}

// Numeric options that would give a run that never ends, or none at all, exit with 2.
TEST(CommandLine, NumbersOutsideTheirRangeAreRefused) {
    const std::vector<std::vector<std::string>> bad = {
        {"--fixed-dt", "nan"},   {"--fixed-dt", "inf"},    {"--fixed-dt", "1e-300"},
        {"--fixed-dt", "0"},     {"--fixed-dt", "-0.02"},  {"--fixed-dt", "5"},
        {"--quit-after", "nan"}, {"--quit-after", "-1"},   {"--quit-after", "1e300"},
        {"--seed", "-1"},        {"--seed", "4294967296"}, {"--seed", "1.5"},
    };
    for (const auto& args : bad) {
        std::vector<const char*> argv{"gildmere"};
        for (const auto& a : args) {
            argv.push_back(a.c_str());
        }
        const auto parsed = ParseOptions(static_cast<int>(argv.size()), argv.data());
        // Null when parsing succeeded, so the assert stops the test before the pointer is used.
        const auto* exit = std::get_if<ParseExit>(&parsed);
        ASSERT_NE(exit, nullptr) << args[0] << " " << args[1];
        EXPECT_EQ(exit->code, 2);
        EXPECT_THAT(exit->message, ::testing::HasSubstr(args[0])) << args[1];
    }
    // Values at or near the edge that must pass: --quit-after may be 0, and 4294967295 is the
    // largest 32-bit seed, one below the refused 4294967296.
    const char* good[] = {"gildmere", "--fixed-dt", "0.0001",    "--quit-after",
                          "0",        "--seed",     "4294967295"};
    // The count includes the program name: 1 + 3 options with a value each = 7. Keep it in step
    // with the array.
    const auto parsed = ParseOptions(7, good);
    ASSERT_TRUE(std::holds_alternative<Options>(parsed));
    EXPECT_EQ(std::get<Options>(parsed).fixedDt, 0.0001);
    EXPECT_EQ(std::get<Options>(parsed).seed, 4294967295u);
}

} // namespace
} // namespace gild::test
