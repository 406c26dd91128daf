/*
 * Reads one machine's entry from the themed slots file and answers a failed read or check with a
 * built-in machine. Load checks in two passes: while reading, wrong types, lengths and ranges
 * throw into one catch block; afterwards Valid compares fields with each other, such as strip tags
 * with the symbol table. A half-read entry is dropped as a whole, not patched. The fallback does
 * not pass through Valid, so BuiltIn must keep those rules itself.
 */
#include "themedslots/LineSlotContent.h"

#include "engine/ContentFile.h"
#include "engine/GameData.h"
#include "engine/Log.h"

#include <nlohmann/json.hpp>
#include <optional>

namespace gild {

namespace {

// Bounds that keep a machine within its frame and memory budget: the reels draw every
// symbol of a strip, the win check walks every line each spin, and a spin steps the reels
// `steps` times (about 60 a second).
constexpr size_t kMostStripSymbols = 200;
constexpr size_t kMostLines = 100;
constexpr size_t kMostSymbols = 64;
constexpr size_t kMostWheelPrizes = 32;
// At about 60 steps a second, 600 steps make a spin of about 10 s.
constexpr int kMostSteps = 600;
// Below the largest 32-bit int, 2,147,483,647, so casting a bet to int in Load loses nothing.
constexpr int64_t kMostBet = 1'000'000'000;

// Sets only symbols, strips, lines and prizes. The rest keeps the struct's defaults, such as scene
// 4 and bets from 100 to 5000, whichever machine was asked for.
LineSlotContent BuiltIn() {
    LineSlotContent c;
    c.symbols = {{"1", "slotkit/symbols/cherry"},  {"2", "slotkit/symbols/lemon"},
                 {"3", "slotkit/symbols/orange"},  {"4", "slotkit/symbols/plum"},
                 {"5", "slotkit/symbols/bell"},    {"6", "slotkit/symbols/bar"},
                 {"7", "slotkit/symbols/diamond"}, {"8", "slotkit/symbols/seven"},
                 {"wild", "slotkit/symbols/wild"}, {"bonus", "slotkit/symbols/bonus"}};
    // Twenty stops, the same on each reel: seven "1", six "2", two "3" and one each of "4" to "8".
    // "wild" and "bonus" are known symbols but not on the strip, so this machine shows neither.
    const std::vector<std::string> strip = {"1", "2", "1", "3", "1", "4", "2", "5", "1", "6",
                                            "2", "7", "1", "8", "2", "1", "3", "2", "1", "2"};
    for (auto& s : c.strips) {
        s = strip;
    }
    // Row 0 is the top, so these are the middle, top and bottom rows.
    c.lines = {{1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}};
    c.wheelPrizes = {"100", "150", "200", "100", "400", "150", "200", "100"};
    return c;
}

// Stops at the first broken rule and describes it in `why`, which is left untouched on success.
bool Valid(const LineSlotContent& c, std::string& why) {
    for (size_t i = 0; i < c.strips.size(); ++i) {
        if (c.strips[i].size() < 4) {
            // Counts strips from 1, while the labels Load gives to ContentFile::List count from 0:
            // "strip 1" is "strips[0]".
            why = "strip " + std::to_string(i + 1) + " has fewer than 4 symbols";
            return false;
        }
        for (const auto& tag : c.strips[i]) {
            if (!c.symbols.count(tag)) {
                why = "strip " + std::to_string(i + 1) + " names the unknown symbol " + tag;
                return false;
            }
        }
    }
    for (const auto& line : c.lines) {
        for (int row : line) {
            if (row < 0 || row > 2) {
                why = "a pay line names a row outside 0 to 2";
                return false;
            }
        }
    }
    // The step range must not be empty: 30 and 30 is refused, 30 and 31 passes. A minimum bet of 0
    // gets through the range check in Load and is caught here.
    if (c.minSteps < 1 || c.maxSteps <= c.minSteps || c.minBet < 1 || c.betLimit < c.minBet) {
        why = "its steps or bets are out of order";
        return false;
    }
    return true;
}

} // namespace

LineSlotContent LineSlotContent::Load(const std::string& key) {
    const auto file = GameData::Content("themed_slots.json");
    std::string read;
    std::optional<nlohmann::json> parsed = ContentFile::ReadObject(file, read);
    if (!parsed) {
        Log::Error("content {}; using the built-in machine \"{}\"", read, key);
        return BuiltIn();
    }
    nlohmann::json& doc = *parsed;
    // contains comes first because doc is not const, and doc[key] would insert a null entry for a
    // missing key.
    if (!doc.contains(key) || !doc[key].is_object()) {
        Log::Error("content {}: no machine \"{}\"; using the built-in machine", file.string(), key);
        return BuiltIn();
    }
    LineSlotContent c;
    try {
        const auto& m = doc[key];
        // value() keeps the default for a missing key but throws on a wrong type, while at() also
        // throws when the key is missing. That makes symbols, steps, strips and lines required.
        c.scene = m.value("scene", c.scene);
        c.name = m.value("name", c.name);
        c.backdrop = m.value("backdrop", c.backdrop);
        c.reel = m.value("reel", c.reel);
        c.theme = m.value("theme", c.theme);
        if (m.at("symbols").size() > kMostSymbols) {
            throw std::runtime_error("symbols: more than " + std::to_string(kMostSymbols));
        }
        c.symbols = m.at("symbols").get<std::map<std::string, std::string>>();
        // m is const, and a const operator[] must not be given a missing key, hence the contains
        // test.
        auto bet = [&m](const char* name, int fallback) {
            return m.contains(name) ? static_cast<int>(ContentFile::Int(m[name], name, 0, kMostBet))
                                    : fallback;
        };
        c.minBet = bet("min_bet", c.minBet);
        c.betLimit = bet("bet_limit", c.betLimit);
        c.addBet = bet("add_bet", c.addBet);
        const auto& steps = ContentFile::List(m.at("steps"), "steps", 2, 2);
        c.minSteps = static_cast<int>(ContentFile::Int(steps[0], "steps[0]", 1, kMostSteps));
        c.maxSteps = static_cast<int>(ContentFile::Int(steps[1], "steps[1]", 2, kMostSteps));
        const auto& stripList = ContentFile::List(m.at("strips"), "strips", 5, 5);
        for (size_t i = 0; i < 5; ++i) {
            // Only the upper bound matters here; Valid demands at least 4 symbols.
            ContentFile::List(stripList[i], "strips[" + std::to_string(i) + "]", 0,
                              kMostStripSymbols);
            c.strips[i] = stripList[i].get<std::vector<std::string>>();
        }
        for (const auto& line : ContentFile::List(m.at("lines"), "lines", 0, kMostLines)) {
            const auto rows = line.get<std::vector<int>>();
            // Must come before rows[0] to rows[4] are read; Valid checks the row numbers
            // themselves.
            if (rows.size() != 5) {
                throw std::runtime_error("a pay line needs five rows");
            }
            c.lines.push_back({rows[0], rows[1], rows[2], rows[3], rows[4]});
        }
        c.bonusRound = m.value("bonus_round", c.bonusRound);
        if (m.contains("wheel_prizes")) {
            ContentFile::List(m["wheel_prizes"], "wheel_prizes", 0, kMostWheelPrizes);
        }
        c.wheelPrizes = m.value("wheel_prizes", std::vector<std::string>{});
        // More lenient than the rest: a "sounds" value that is no object, or a name that is no
        // string, is skipped without refusing the machine, and SoundFor then returns its fallback.
        if (const auto it = m.find("sounds"); it != m.end() && it->is_object()) {
            for (const auto& [role, name] : it->items()) {
                if (name.is_string()) {
                    c.sounds[role] = name.get<std::string>();
                }
            }
        }
    } catch (const std::exception& e) {
        Log::Error("content {}: machine \"{}\" cannot be read ({}); using the built-in machine",
                   file.string(), key, e.what());
        return BuiltIn();
    }
    std::string why;
    if (!Valid(c, why)) {
        Log::Error("content {}: machine \"{}\": {}; using the built-in machine", file.string(), key,
                   why);
        return BuiltIn();
    }
    return c;
}

} // namespace gild
