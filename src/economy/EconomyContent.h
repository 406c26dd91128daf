#pragma once
// EconomyContent: the values designers tune for the town, the daily bonus and the coin
// shop (content/economy.json):
//
//   "town": {"buildings": [{"name", "picture", "price", "rate"} x 4]}
//       the four buildings in the order they are bought: the name and colour emoji on
//       their card, the price in credit, the income in credit per second
//   "daily_rewards": [credit, ...]     the day strip, one entry per day (1 to 14 days)
//   "shop": {"gold_packs": [6 amounts], "gem_packs": [3 amounts]}
//
// The file is read strictly: a value of the wrong kind, a negative amount or a wrong
// number of entries makes the whole file unusable, with one log line naming the file, the
// entry and the reason; the game then plays with the shipped values built in.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace gild {

struct TownBuilding {
    std::string name;    ///< shown on its purchase panel
    std::string picture; ///< a colour emoji
    int32_t price = 0;   ///< credit
    float rate = 0;      ///< credit per second
};

struct EconomyContent {
    std::array<TownBuilding, 4> buildings;
    std::vector<int32_t> dailyRewards;
    std::array<int32_t, 6> goldPacks{};
    std::array<int32_t, 3> gemPacks{};

    /// The values of a content file, or nothing with `error` set to "file: entry: reason".
    static std::optional<EconomyContent> Load(const std::filesystem::path& file,
                                              std::string& error);
    /// content/economy.json in the game data folder (engine/GameData.h), read once per run; the
    /// built-in values, with an error line, when it cannot be used.
    static const EconomyContent& Get();
    /// The shipped values.
    static EconomyContent BuiltIn();
};

} // namespace gild
