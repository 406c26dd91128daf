// The economy's content file: the shipped file is usable, and a broken one names the file,
// the entry and the reason, so the game plays with the shipped values instead.

#include "economy/EconomyContent.h"

#include "engine/GameData.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace gild::test {
namespace {

// Loads the economy file and checks both outcomes: a usable file gives the same values as the
// built-in copy, and a bad one gives no content but an error text. The broken cases each take the
// shipped file, change one entry, write the result to a temporary file and load that. They
// therefore depend on the shipped file being valid, which this first test establishes.
TEST(EconomyContentFile, TheShippedFileIsTheBuiltInCopy) {
    std::string error;
    const auto c = EconomyContent::Load(GameData::Content("economy.json"), error);
    ASSERT_TRUE(c) << error;
    const EconomyContent b = EconomyContent::BuiltIn();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(c->buildings[i].price, b.buildings[i].price);
        EXPECT_EQ(c->buildings[i].rate, b.buildings[i].rate);
        EXPECT_EQ(c->buildings[i].picture, b.buildings[i].picture);
    }
    EXPECT_EQ(c->dailyRewards, b.dailyRewards);
    EXPECT_EQ(c->goldPacks, b.goldPacks);
    EXPECT_EQ(c->gemPacks, b.gemPacks);
}

struct BrokenCase {
    const char* name;
    const char* pointer; // the JSON pointer changed in the shipped file
    const char* value;   // its new value, as JSON; null removes it
    // Matched as a part of the message, so a row may leave out the end of the wording.
    const char* says;    // the error names this
};

// Indexes count from zero in both notations: /town/buildings/1/price is reported as
// town.buildings[1].price. Removing entry 3 leaves three buildings, one short of the required
// four. The pack of 3000000000 is above the 32-bit limit of 2147483647 and must be refused, not
// wrapped.
const BrokenCase kBroken[] = {
    {"price_as_text", "/town/buildings/1/price", "\"250000\"",
     "town.buildings[1].price: is not a whole number"},
    {"negative_rate", "/town/buildings/2/rate", "-4", "town.buildings[2].rate"},
    {"three_buildings", "/town/buildings/3", nullptr, "town.buildings: needs 4 entries"},
    {"no_days", "/daily_rewards", "[]", "daily_rewards: needs 1 to 14 entries"},
    {"negative_day", "/daily_rewards/4", "-1", "daily_rewards[4]: is outside"},
    {"missing_gem_packs", "/shop/gem_packs", nullptr, "shop.gem_packs: is missing"},
    {"pack_too_big", "/shop/gold_packs/0", "3000000000", "shop.gold_packs[0]: is outside"},
};

class EconomyContentBroken : public ::testing::TestWithParam<BrokenCase> {};

// Each row starts from a fresh copy of the shipped file, so its one change is the only reason for
// the load to fail.
TEST_P(EconomyContentBroken, NamesTheFileTheEntryAndTheReason) {
    const BrokenCase& c = GetParam();
    std::ifstream in(GameData::Content("economy.json"));
    nlohmann::json j = nlohmann::json::parse(in);
    const nlohmann::json::json_pointer at(c.pointer);
    if (c.value) {
        // Parsed as JSON so the row decides the type: "250000" in quotes becomes text, while -4
        // becomes a number.
        j[at] = nlohmann::json::parse(c.value);
    } else {
        // An entry can only be erased through its container. Arrays take an index, so the last
        // part of /town/buildings/3 is turned into the number 3; objects take the key, such as
        // gem_packs.
        nlohmann::json& parent = j[at.parent_pointer()];
        if (parent.is_array()) {
            parent.erase(std::stoul(at.back()));
        } else {
            parent.erase(at.back());
        }
    }
    // The case name in the file name keeps rows that run at the same time from overwriting each
    // other.
    const auto file =
        std::filesystem::temp_directory_path() / ("gild-economy-" + std::string(c.name) + ".json");
    // The unnamed stream closes at the end of this statement, so the text is on disk before Load
    // reads it.
    std::ofstream(file) << j.dump();
    std::string error;
    EXPECT_FALSE(EconomyContent::Load(file, error));
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    std::filesystem::remove(file);
}

INSTANTIATE_TEST_SUITE_P(Files, EconomyContentBroken, ::testing::ValuesIn(kBroken),
                         [](const auto& c) { return std::string(c.param.name); });

// The key has no quotes and the brace is never closed, so parsing itself fails. Load has to turn
// that into an error text instead of letting an exception out.
TEST(EconomyContentFile, AFileThatIsNotJsonSaysSo) {
    const auto file = std::filesystem::temp_directory_path() / "gild-economy-garbage.json";
    std::ofstream(file) << "{ town: ";
    std::string error;
    EXPECT_FALSE(EconomyContent::Load(file, error));
    EXPECT_NE(error.find("is not a JSON object"), std::string::npos) << error;
    std::filesystem::remove(file);
}

} // namespace
} // namespace gild::test
