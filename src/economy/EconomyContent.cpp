/*
 * Turns the economy JSON file into checked values, with a built-in set to fall back on. Get calls
 * Load once, Load reads the file and hands the object to Parse, and Parse pulls the values through
 * small helpers that throw Bad at the first fault. Load turns the exception into an error text, so
 * a caller receives a complete set or none, not a partly filled one.
 */
#include "economy/EconomyContent.h"

#include "engine/ContentFile.h"
#include "engine/GameData.h"
#include "engine/Log.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace gild {
namespace {

using nlohmann::json;

// A content entry that cannot be used: what is wrong, at which entry.
struct Bad : std::runtime_error {
    Bad(const std::string& entry, const std::string& why)
        : std::runtime_error(entry + ": " + why) {}
};

// The entry path is built up for the message: a missing top-level shop reads "shop: is missing", a
// missing price in the third building "town.buildings[2].price: is missing".
const json& Member(const json& j, const std::string& entry, const char* name) {
    if (!j.is_object() || !j.contains(name)) {
        throw Bad(entry.empty() ? name : entry + "." + name, "is missing");
    }
    return j.at(name);
}

int32_t Amount(const json& j, const std::string& entry) {
    // A number written with a decimal point, such as 1000.0, is held as floating point and refused
    // here.
    if (!j.is_number_integer()) {
        throw Bad(entry, "is not a whole number");
    }
    // Reading into 64 bits lets 3000000000 reach the range check instead of wrapping first. An
    // unsigned value too large even for that comes out negative and is refused as well.
    const int64_t v = j.get<int64_t>();
    if (v < 0 || v > INT32_MAX) {
        throw Bad(entry, "is outside 0 to 2147483647");
    }
    return static_cast<int32_t>(v);
}

const json& List(const json& j, const std::string& entry, size_t min, size_t max) {
    if (!j.is_array()) {
        throw Bad(entry, "is not a list");
    }
    if (j.size() < min || j.size() > max) {
        // Bounds of 4 and 4 give "needs 4 entries", 1 and 14 give "needs 1 to 14 entries".
        throw Bad(entry, min == max ? "needs " + std::to_string(min) + " entries"
                                    : "needs " + std::to_string(min) + " to " +
                                          std::to_string(max) + " entries");
    }
    return j;
}

std::string Str(const json& j, const std::string& entry) {
    if (!j.is_string() || j.get<std::string>().empty()) {
        throw Bad(entry, "is not a text");
    }
    return j.get<std::string>();
}

template <size_t N>
std::array<int32_t, N> Amounts(const json& j, const std::string& entry) {
    std::array<int32_t, N> out{};
    List(j, entry, N, N);
    for (size_t i = 0; i < N; ++i) {
        out[i] = Amount(j[i], entry + "[" + std::to_string(i) + "]");
    }
    return out;
}

EconomyContent Parse(const json& j) {
    EconomyContent c;
    // Member and List return references into j, so nothing is copied and j must outlive them.
    const json& buildings =
        List(Member(Member(j, "", "town"), "town", "buildings"), "town.buildings", 4, 4);
    for (size_t i = 0; i < 4; ++i) {
        const std::string e = "town.buildings[" + std::to_string(i) + "]";
        TownBuilding& b = c.buildings[i];
        b.name = Str(Member(buildings[i], e, "name"), e + ".name");
        b.picture = Str(Member(buildings[i], e, "picture"), e + ".picture");
        b.price = Amount(Member(buildings[i], e, "price"), e + ".price");
        const json& rate = Member(buildings[i], e, "rate");
        if (!rate.is_number() || rate.get<double>() < 0 || rate.get<double>() > 1e6) {
            throw Bad(e + ".rate", "is not a number of credit per second from 0 to 1000000");
        }
        b.rate = rate.get<float>();
    }
    const json& days = List(Member(j, "", "daily_rewards"), "daily_rewards", 1, 14);
    for (size_t i = 0; i < days.size(); ++i) {
        c.dailyRewards.push_back(Amount(days[i], "daily_rewards[" + std::to_string(i) + "]"));
    }
    const json& shop = Member(j, "", "shop");
    c.goldPacks = Amounts<6>(Member(shop, "shop", "gold_packs"), "shop.gold_packs");
    c.gemPacks = Amounts<3>(Member(shop, "shop", "gem_packs"), "shop.gem_packs");
    return c;
}

} // namespace

std::optional<EconomyContent> EconomyContent::Load(const std::filesystem::path& file,
                                                   std::string& error) {
    const auto j = ContentFile::ReadObject(file, error);
    if (!j) {
        return std::nullopt;
    }
    try {
        return Parse(*j);
    } catch (const Bad& bad) {
        error = file.string() + ": " + bad.what();
    } catch (const json::exception& e) {
        error = file.string() + ": " + e.what();
    }
    return std::nullopt;
}

const EconomyContent& EconomyContent::Get() {
    // The static is initialised on the first call and kept for the run, fallback included, so a
    // file corrected meanwhile is not read again.
    static const EconomyContent content = [] {
        std::string error;
        if (auto c = Load(GameData::Content("economy.json"), error)) {
            return *c;
        }
        Log::Error("economy content unusable, playing with the shipped values: {}", error);
        return BuiltIn();
    }();
    return content;
}

// These values do not pass through Parse, so an edit has to keep its limits by hand: four
// buildings, 1 to 14 days, no negative amounts.
EconomyContent EconomyContent::BuiltIn() {
    EconomyContent c;
    c.buildings = {{{"Corner Shop", "🏪", 0, 10},
                    {"Golden Hotel", "🏨", 250000, 120},
                    {"Grand Bank", "🏦", 1000000, 450},
                    {"Royal Castle", "🏰", 10000000, 2500}}};
    c.dailyRewards = {1000, 2000, 3000, 5000, 7500, 10000, 25000};
    c.goldPacks = {50000, 100000, 200000, 500000, 3000000, 9000000};
    c.gemPacks = {50, 200, 1000};
    return c;
}

} // namespace gild
