/*
 * Loads the lobby's four machines and two unlock prices from JSON. Load reads the file, Parse
 * checks each entry before copying it, and the first failure travels up as a text that Load
 * prefixes with the file name. Get does this on its first call and keeps the result, falling back
 * to BuiltIn after logging the reason.
 */
#include "themedslots/SlotLobbyContent.h"

#include "engine/ContentFile.h"
#include "engine/GameData.h"
#include "engine/Log.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace gild {
namespace {

using nlohmann::json;

// Empty when the entry is usable, else "entry: reason".
std::string CheckWhole(const json& j, const char* key, const std::string& entry, int64_t max) {
    if (!j.is_object() || !j.contains(key)) {
        return entry + "." + key + ": is missing";
    }
    const json& v = j.at(key);
    // A number written 4.0 is not an integer to the JSON library and is refused, as is -1; 0 and
    // max itself pass.
    if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > max) {
        return entry + "." + key + ": is not a whole number from 0 to " + std::to_string(max);
    }
    return {};
}

std::string Parse(const json& j, SlotLobbyContent& c) {
    if (!j.contains("machines") || !j["machines"].is_array() || j["machines"].size() != 4) {
        return "machines: needs a list of 4 entries";
    }
    for (size_t i = 0; i < 4; ++i) {
        const json& m = j["machines"][i];
        const std::string e = "machines[" + std::to_string(i) + "]";
        for (const char* key : {"name", "picture"}) {
            if (!m.is_object() || !m.contains(key) || !m[key].is_string() ||
                m[key].get<std::string>().empty()) {
                return e + "." + key + ": is not a text";
            }
        }
        if (std::string why = CheckWhole(m, "scene", e, 9999); !why.empty()) {
            return why;
        }
        c.machines[i] = {m["name"].get<std::string>(), m["picture"].get<std::string>(),
                         m["scene"].get<int>()};
    }
    // A missing block becomes a null value here, which CheckWhole turns into "unlock_prices.slot2:
    // is missing" instead of an exception. Its INT32_MAX bound keeps the int32_t reads below
    // exact.
    const json prices = j.value("unlock_prices", json());
    for (const char* key : {"slot2", "slot3"}) {
        if (std::string why = CheckWhole(prices, key, "unlock_prices", INT32_MAX); !why.empty()) {
            return why;
        }
    }
    c.slot2Price = prices["slot2"].get<int32_t>();
    c.slot3Price = prices["slot3"].get<int32_t>();
    return {};
}

} // namespace

std::optional<SlotLobbyContent> SlotLobbyContent::Load(const std::filesystem::path& file,
                                                       std::string& error) {
    const auto j = ContentFile::ReadObject(file, error);
    if (!j) {
        return std::nullopt;
    }
    SlotLobbyContent c;
    if (std::string why = Parse(*j, c); !why.empty()) {
        error = file.string() + ": " + why;
        return std::nullopt;
    }
    return c;
}

const SlotLobbyContent& SlotLobbyContent::Get() {
    static const SlotLobbyContent content = [] {
        std::string error;
        if (auto c = Load(GameData::Content("slot_lobby.json"), error)) {
            return *c;
        }
        Log::Error("slot lobby content unusable, using the shipped values: {}", error);
        return BuiltIn();
    }();
    return content;
}

SlotLobbyContent SlotLobbyContent::BuiltIn() {
    // Sets the machines alone: the prices stay at the struct's defaults, 500000 and 2000000. The
    // last number of each entry is a build index and must match RegisterThemedSlotScenes, where 24
    // is PharaohsGold.
    SlotLobbyContent c;
    c.machines = {{{"Lucky Sevens", "slotkit/symbols/seven", 4},
                   {"Zombie Slot", "themedslots/zombie/tombstone", 2},
                   {"Pharaoh's Gold", "themedslots/pharaoh/mask", 24},
                   {"Dragon Pearl", "themedslots/dragon/dragon", 26}}};
    return c;
}

} // namespace gild
