/*
 * Compares the colour constants in code with a JSON palette, name by name and value by value,
 * reading the file from a path that is compiled in.
 */
#include "shell/HouseStyle.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace gild {
namespace {

// The colours in code are the palette the art is drawn with.
TEST(HouseStyle, PaletteMatchesTheArtsPalette) {
    std::ifstream in(GILD_TEST_PALETTE);
    // Failing here prints the path; parsing an unopened stream would only throw a parse error.
    ASSERT_TRUE(in) << GILD_TEST_PALETTE;
    const nlohmann::json palette = nlohmann::json::parse(in);
    const std::pair<const char*, Color> named[] = {
        {"night", house::night},
        {"plum", house::plum},
        {"deep_purple", house::deep_purple},
        {"purple", house::purple},
        {"royal_purple", house::royal_purple},
        {"violet", house::violet},
        {"lilac", house::lilac},
        {"gold_shadow", house::gold_shadow},
        {"gold_dark", house::gold_dark},
        {"gold", house::gold},
        {"gold_bright", house::gold_bright},
        {"gold_light", house::gold_light},
        {"cream", house::cream},
        {"ruby_dark", house::ruby_dark},
        {"ruby", house::ruby},
        {"ruby_light", house::ruby_light},
        {"emerald_dark", house::emerald_dark},
        {"emerald", house::emerald},
        {"emerald_light", house::emerald_light},
        {"sapphire_dark", house::sapphire_dark},
        {"sapphire", house::sapphire},
        {"sapphire_light", house::sapphire_light},
        {"grey_dark", house::grey_dark},
        {"grey", house::grey},
        {"grey_light", house::grey_light},
        {"text", house::text},
        {"text_dim", house::text_dim},
        {"text_on_gold", house::text_on_gold},
        {"text_disabled", house::text_disabled},
        {"shadow", house::shadow},
    };
    // The loop below walks just the names in code, so a colour added to the JSON alone would slip
    // past it; equal sizes close that side.
    EXPECT_EQ(palette.size(), std::size(named)) << "a palette colour has no name in code";
    for (const auto& [name, color] : named) {
        // This has to end the test, because the palette is const and operator[] on a const json
        // with a missing key is undefined.
        ASSERT_TRUE(palette.contains(name)) << name;
        const auto parsed = Color::Parse(palette[name].get<std::string>());
        // The result is dereferenced next, so text that does not parse as a colour must stop here.
        ASSERT_TRUE(parsed) << name;
        EXPECT_EQ(*parsed, color) << name;
    }
}

} // namespace
} // namespace gild
