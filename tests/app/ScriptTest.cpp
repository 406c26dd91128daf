// Splitting script lines into words.

#include "app/Script.h"

#include <gmock/gmock.h>

namespace gild::test {
namespace {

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

} // namespace
} // namespace gild::test
