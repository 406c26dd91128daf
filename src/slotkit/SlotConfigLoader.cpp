/*
 * Turns the JSON text of a slot machine into the settings of a SlotEngine, and refuses the text at
 * the first mistake with a SlotConfigError that names the file, the entry and the field.
 * ParseSlotConfig leads: the text is parsed, then each part is read through a Reader into a copy
 * of the engine, and the caller's engine is changed only when the whole file has passed. Reel and
 * row counts are read first, because symbols and lines are checked against them. LoadSlotConfig
 * does the same from a file, and SlotConfigName reads just the display name.
 */
#include "slotkit/SlotConfigLoader.h"

#include "engine/ContentFile.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace Vexa {

namespace {

using nlohmann::json;
namespace ContentFile = gild::ContentFile;
using gild::ContentLimits;

// A JSON whole number within int32 (nlohmann keeps numbers above int64 as unsigned, which
// get<int64_t> would wrap).
bool FitsInt32(const json& value) {
    // The parser stores whole numbers without a minus sign as unsigned, so 5 is decided here and
    // -5 below. 3000000000 is refused here.
    if (value.is_number_unsigned()) {
        return value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    }
    return value.is_number_integer() &&
           value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
           value.get<int64_t>() <= std::numeric_limits<int32_t>::max();
}

// Typed access to the JSON fields of one file. A getter either returns a checked value or throws
// through Fail, so callers need no error handling of their own. The entry argument says where in
// the file the value stands and serves the message only.
class Reader {
public:
    explicit Reader(std::string_view file) : file_(file) {}

    // Being noreturn, it may end a function that has to return a value, as ParseType does. A
    // message reads like "x.json: lines[2]: rows: missing".
    [[noreturn]] void Fail(const std::string& entry, const std::string& field,
                           const std::string& message) const {
        throw SlotConfigError(file_ + ": " + entry + ": " + field + ": " + message);
    }

    // Catches misspelt keys: an optional field such as "seeding" would otherwise be passed over in
    // silence and its default used.
    void OnlyKnown(const json& object, const std::string& entry,
                   const std::set<std::string>& known) const {
        for (const auto& [key, value] : object.items()) {
            if (known.count(key) == 0) {
                Fail(entry, key, "unknown field");
            }
        }
    }

    // The reference points into the parsed document, so it is valid only as long as that document
    // is.
    const json& Field(const json& object, const std::string& entry, const std::string& key) const {
        const auto it = object.find(key);
        if (it == object.end()) {
            Fail(entry, key, "missing");
        }
        return *it;
    }

    int32_t Int(const json& object, const std::string& entry, const std::string& key, int32_t lo,
                int32_t hi) const {
        const json& value = Field(object, entry, key);
        // A number written with a fraction or exponent is refused even when its value is whole,
        // such as 3.0.
        if (!value.is_number_integer()) {
            Fail(entry, key, "must be a whole number, is " + ContentFile::Excerpt(value));
        }
        // Comes before the conversion below, since a huge unsigned number would wrap there and
        // might land inside the range. The message quotes the JSON value for the same reason.
        if (!FitsInt32(value)) {
            Fail(entry, key,
                 ContentFile::Excerpt(value) + " is outside " + std::to_string(lo) + ".." +
                     std::to_string(hi));
        }
        const auto n = value.get<int64_t>();
        if (n < lo || n > hi) {
            Fail(entry, key,
                 std::to_string(n) + " is outside " + std::to_string(lo) + ".." +
                     std::to_string(hi));
        }
        return static_cast<int32_t>(n);
    }

    // Accepts values above 0 up to and including `most`. The default limit is the largest float,
    // so the cast at the end cannot overflow.
    float Positive(const json& value, const std::string& entry, const std::string& key,
                   float most = std::numeric_limits<float>::max()) const {
        if (!value.is_number()) {
            Fail(entry, key, "must be a number, is " + ContentFile::Excerpt(value));
        }
        const double n = value.get<double>();
        if (!std::isfinite(n) || n <= 0.0 || n > most) {
            Fail(entry, key,
                 ContentFile::Excerpt(value) + " must be a number above 0 and at most " +
                     Number(most));
        }
        return static_cast<float>(n);
    }

    // Stream formatting keeps six significant digits and drops trailing zeros, so 100 prints as
    // "100" and 1000000 as "1e+06".
    static std::string Number(double v) {
        std::ostringstream text;
        text << v;
        return text.str();
    }

    std::string Text(const json& object, const std::string& entry, const std::string& key) const {
        const json& value = Field(object, entry, key);
        if (!value.is_string()) {
            Fail(entry, key, "must be a text, is " + ContentFile::Excerpt(value));
        }
        return value.get<std::string>();
    }

    const json& Array(const json& object, const std::string& entry, const std::string& key) const {
        const json& value = Field(object, entry, key);
        // An empty list is refused as well, so a loaded machine has at least one symbol, one line
        // and one bet.
        if (!value.is_array() || value.empty()) {
            Fail(entry, key, "must be a list with at least one entry");
        }
        return value;
    }

private:
    std::string file_;
};

SymbolType ParseType(const Reader& in, const std::string& entry, const std::string& name) {
    static const std::pair<const char*, SymbolType> kTypes[] = {
        {"Normal", SymbolType::Normal},   {"Wild", SymbolType::Wild},
        {"Wild2X", SymbolType::Wild2X},   {"Wild3X", SymbolType::Wild3X},
        {"Scatter", SymbolType::Scatter}, {"Bonus", SymbolType::Bonus},
        {"WildFC", SymbolType::WildFC}};
    for (const auto& [text, type] : kTypes) {
        // The match is exact, including case: "wild" is refused.
        if (name == text) {
            return type;
        }
    }
    in.Fail(entry, "type",
            "\"" + name + "\" is not one of Normal, Wild, Wild2X, Wild3X, Scatter, Bonus, WildFC");
}

RNGType ParseSource(const Reader& in, const std::string& name) {
    if (name == "engine") {
        return RNGType::EngineRandom;
    }
    if (name == "library") {
        return RNGType::LibraryRandom;
    }
    if (name == "mt") {
        return RNGType::MersenneTwister;
    }
    in.Fail("machine", "randomSource", "\"" + name + "\" is not engine, library or mt");
}

RandomSeeding ParseSeeding(const Reader& in, const json& root) {
    // The field is optional and its absence means Session. If it is there, it must be one of the
    // two texts.
    if (!root.contains("seeding")) {
        return RandomSeeding::Session;
    }
    const std::string name = in.Text(root, "machine", "seeding");
    if (name == "session") {
        return RandomSeeding::Session;
    }
    if (name == "fixed") {
        return RandomSeeding::Fixed;
    }
    in.Fail("machine", "seeding", "\"" + name + "\" is not session or fixed");
}

// Reads and checks one symbol. The reel count decides how many of its weights are checked, and the
// resolver must find a picture for its path.
Symbol ReadSymbol(const Reader& in, const json& item, size_t index, int reels,
                  const PictureResolver& pictures) {
    std::string entry = "symbols[" + std::to_string(index) + "]";
    if (!item.is_object()) {
        in.Fail(entry, "symbol", "must be an object");
    }
    in.OnlyKnown(item, entry, {"path", "type", "frequency", "reward"});
    const std::string path = in.Text(item, entry, "path");
    // From here on messages carry the path too, as in "symbols[2] (cherry)", so the symbol is
    // found without counting.
    entry += " (" + path + ")";
    if (path.empty()) {
        in.Fail(entry, "path", "is empty");
    }
    const SymbolType type = ParseType(in, entry, in.Text(item, entry, "type"));
    const std::string reward = in.Text(item, entry, "reward");

    // The reward text is checked on its own first, so a failure names the right field.
    Symbol symbol("", type, 0, "0");
    try {
        symbol = Symbol(path, type, 0, reward);
    } catch (const std::exception& e) {
        in.Fail(entry, "reward", e.what());
    }
    // The weight comes in two forms, a text of ten weights or one whole number, and each goes to
    // its own Symbol constructor. FitsInt32 is false for anything that is not a whole number, so
    // lists, objects and fractions end in Fail.
    const json& frequency = in.Field(item, entry, "frequency");
    try {
        if (frequency.is_string()) {
            symbol = Symbol(path, type, frequency.get<std::string>(), reward);
        } else if (FitsInt32(frequency)) {
            symbol = Symbol(path, type, frequency.get<int32_t>(), reward);
        } else {
            in.Fail(entry, "frequency", "must be a text of ten weights or one whole number");
        }
    } catch (const SlotConfigError&) {
        // This error already names the entry and field, so it passes unchanged instead of being
        // reported a second time by the next handler.
        throw;
    } catch (const std::exception& e) {
        in.Fail(entry, "frequency", e.what());
    }
    // Only weights of reels the machine has are checked; those beyond the reel count may hold
    // anything.
    for (int x = 0; x < reels; ++x) {
        if (symbol.frequency[static_cast<size_t>(x)] < 0) {
            in.Fail(entry, "frequency", "weight on reel " + std::to_string(x) + " is negative");
        }
    }
    // A scatter's rewards are numbers of free spins, while those of the other types multiply a
    // line's bet, so the two have different upper limits. The limit itself is allowed.
    const bool freeSpins = type == SymbolType::Scatter;
    const int32_t most = freeSpins ? kMaxFreeSpinAward : kMaxLineReward;
    for (const int32_t r : symbol.reward) {
        if (r < 0) {
            in.Fail(entry, "reward", "a reward is negative");
        }
        if (r > most) {
            in.Fail(entry, "reward",
                    std::to_string(r) + " is above the largest " +
                        (freeSpins ? "free-spin award, " : "line multiplier, ") +
                        std::to_string(most));
        }
    }
    // An empty resolver finds nothing, so every symbol fails with it. It is tested first because
    // it cannot be called.
    if (!pictures || !pictures(path)) {
        in.Fail(entry, "path", "no picture found for \"" + path + "\"");
    }
    return symbol;
}

Line ReadLine(const Reader& in, const json& item, size_t index, int reels, int rows) {
    const std::string entry = "lines[" + std::to_string(index) + "]";
    if (!item.is_object()) {
        in.Fail(entry, "line", "must be an object");
    }
    in.OnlyKnown(item, entry, {"rows", "color"});
    const json& cells = in.Array(item, entry, "rows");
    // A line names exactly one row for each reel, neither fewer nor more.
    if (static_cast<int>(cells.size()) != reels) {
        in.Fail(entry, "rows",
                "has " + std::to_string(cells.size()) + " rows for " + std::to_string(reels) +
                    " reels");
    }
    // Places beyond the reel count stay 0: on three reels the rows 0, 1, 2 give 0, 1, 2 and then
    // seven zeros.
    std::array<int32_t, 10> slots{};
    for (int x = 0; x < reels; ++x) {
        const json& cell = cells[static_cast<size_t>(x)];
        // Rows count from 0, so a window of 3 rows takes 0 to 2. FitsInt32 has to come first, as
        // the conversions after it need a whole number.
        if (!FitsInt32(cell) || cell.get<int64_t>() < 0 || cell.get<int64_t>() >= rows) {
            in.Fail(entry, "rows",
                    "row " + ContentFile::Excerpt(cell) + " on reel " + std::to_string(x) +
                        " is outside the window's rows 0.." + std::to_string(rows - 1));
        }
        slots[static_cast<size_t>(x)] = cell.get<int32_t>();
    }
    const std::string color = in.Text(item, entry, "color");
    try {
        // The constructor takes five rows and the colour text. All ten places are then set through
        // Slots, so reels past the fifth get their rows too.
        Line line(slots[0], slots[1], slots[2], slots[3], slots[4], color);
        line.Slots = slots;
        return line;
    } catch (const std::exception& e) {
        in.Fail(entry, "color", e.what());
    }
}

// Rules that need the whole symbol table: every reel must have something to draw, and a WildFC
// needs a Wild.
void CheckReels(const Reader& in, const std::vector<Symbol>& symbols, int reels) {
    for (int x = 0; x < reels; ++x) {
        // Summed in 64 bits so the limit can be tested at all: two weights of 2000000000 make
        // 4000000000, which an int32 cannot hold. Negative weights were refused in ReadSymbol, so
        // a total of 0 means that every weight is 0.
        int64_t total = 0;
        for (const Symbol& s : symbols) {
            total += s.frequency[static_cast<size_t>(x)];
        }
        const std::string entry = "reel " + std::to_string(x);
        if (total == 0) {
            in.Fail(entry, "frequency", "no symbol has a weight on this reel");
        }
        if (total > std::numeric_limits<int32_t>::max()) {
            in.Fail(entry, "frequency", "the weights add up beyond 2147483647");
        }
    }
    bool hasWild = false;
    for (const Symbol& s : symbols) {
        // Only the plain Wild counts; Wild2X and Wild3X do not meet the need of a WildFC.
        hasWild = hasWild || s.type == SymbolType::Wild;
    }
    for (size_t i = 0; i < symbols.size(); ++i) {
        if (symbols[i].type == SymbolType::WildFC && !hasWild) {
            in.Fail("symbols[" + std::to_string(i) + "] (" + symbols[i].prfab + ")", "type",
                    "a WildFC needs a Wild symbol in the table to cover its reel with");
        }
    }
}

// The object and each field in it are optional. What is left out keeps the value `into` came with,
// which is the caller's engine's current one.
void ReadSpeeds(const Reader& in, const json& root, SlotEngine& into) {
    const auto it = root.find("reelSpeeds");
    if (it == root.end()) {
        return;
    }
    const std::string entry = "reelSpeeds";
    if (!it->is_object()) {
        in.Fail("machine", entry, "must be an object");
    }
    // One table gives both the allowed keys and their targets. A further speed needs a row here
    // and also a line in the copy at the end of ParseSlotConfig, or it would be read and then
    // dropped.
    const std::pair<const char*, float*> fields[] = {
        {"boundSpeed", &into.BoundSpeed},
        {"acceleration", &into.Acceleration},
        {"speedMax", &into.SpeedMax},
        {"minimumRotateDistance", &into.MinimumRotateDistance},
        {"minimumRotateDistancePredict", &into.MinimumRotateDistancePredict}};
    std::set<std::string> known;
    for (const auto& [key, target] : fields) {
        known.insert(key);
    }
    in.OnlyKnown(*it, entry, known);
    for (const auto& [key, target] : fields) {
        const auto field = it->find(key);
        if (field != it->end()) {
            *target = in.Positive(*field, entry, key);
        }
    }
}

json ParseJson(std::string_view text, std::string_view fileName) {
    // Size and nesting are checked before parsing: the parser recurses once a level.
    std::string why;
    if (ContentFile::Depth(text, ContentLimits{}.maxDepth) > ContentLimits{}.maxDepth ||
        text.size() > ContentLimits{}.maxBytes) {
        // Called for the message it leaves in `why`; its result is not used.
        ContentFile::Parse(text, fileName, why);
        throw SlotConfigError(why);
    }
    // Here json::parse reports errors by throwing, and they are turned into the one error type
    // that callers of this loader handle.
    try {
        return json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        // Syntax errors, and numbers beyond a double ("1e400") or a 64-bit integer.
        throw SlotConfigError(std::string(fileName) + ": not valid JSON: " + e.what());
    }
}

std::string ReadFile(const std::filesystem::path& file) {
    std::string why;
    auto text = ContentFile::ReadText(file, why);
    if (!text) {
        throw SlotConfigError(why);
    }
    // Moved explicitly because *text is not itself a local variable and would otherwise be copied.
    return std::move(*text);
}

} // namespace

// The returned function owns its copy of the root folder, so it may outlive the caller's path.
PictureResolver AssetPictureResolver(std::filesystem::path assetsRoot) {
    return [root = std::move(assetsRoot)](const std::string& path) {
        std::error_code error;
        // The path "fruit/cherry" is looked up as "fruit/cherry.svg" under the root. With the
        // error argument, a file system error counts as no picture instead of throwing.
        return std::filesystem::is_regular_file(root / (path + ".svg"), error);
    };
}

void ParseSlotConfig(std::string_view text, std::string_view fileName, SlotEngine& engine,
                     const PictureResolver& pictures) {
    const Reader in(fileName);
    const json root = ParseJson(text, fileName);
    if (!root.is_object()) {
        throw SlotConfigError(std::string(fileName) + ": a machine file holds one JSON object");
    }
    in.OnlyKnown(root, "machine",
                 {"name", "reels", "rows", "symbolSize", "marginSize", "randomSource", "seeding",
                  "lineMin", "betTable", "reelSpeeds", "symbols", "lines"});
    // The name is only checked here and not stored in the engine; SlotConfigName reads it. The
    // contains test must come first, because a constant JSON object may not be indexed with a key
    // it lacks.
    if (root.contains("name") && !root["name"].is_string()) {
        in.Fail("machine", "name", "must be a text");
    }

    SlotEngine staged = engine; // filled completely before the caller's engine changes
    staged.ReelCount = in.Int(root, "machine", "reels", kMinReels, kMaxReels);
    staged.RowCount = in.Int(root, "machine", "rows", kMinRows, kMaxRows);
    staged.SymbolSize = in.Int(root, "machine", "symbolSize", 1, 100000);
    staged.MarginSize = in.Int(root, "machine", "marginSize", 0, 100000);
    staged.rngType = ParseSource(in, in.Text(root, "machine", "randomSource"));
    staged.seeding = ParseSeeding(in, root);
    ReadSpeeds(in, root, staged);

    // The copy still holds the symbols of the caller's engine, and the new ones would be appended
    // to them. Lines and bets are cleared below for the same reason.
    staged.Symbols.clear();
    const json& symbols = in.Array(root, "machine", "symbols");
    // The count is checked before the loop, so an oversized list is refused without reading its
    // symbols or looking up their pictures.
    if (symbols.size() > static_cast<size_t>(kMaxSymbols)) {
        in.Fail("machine", "symbols",
                std::to_string(symbols.size()) + " symbols, at most " +
                    std::to_string(kMaxSymbols));
    }
    for (size_t i = 0; i < symbols.size(); ++i) {
        staged.Symbols.push_back(ReadSymbol(in, symbols[i], i, staged.ReelCount, pictures));
    }
    // Runs after the loop because it needs the complete table.
    CheckReels(in, staged.Symbols, staged.ReelCount);

    staged.Lines.clear();
    const json& lines = in.Array(root, "machine", "lines");
    if (lines.size() > static_cast<size_t>(kMaxLines)) {
        in.Fail("machine", "lines",
                std::to_string(lines.size()) + " lines, at most " + std::to_string(kMaxLines));
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        staged.Lines.push_back(ReadLine(in, lines[i], i, staged.ReelCount, staged.RowCount));
    }
    // Read after the lines, because their number is the upper limit: with 20 lines, 1 to 20 is
    // accepted.
    staged.LineMin =
        in.Int(root, "machine", "lineMin", 1, static_cast<int32_t>(staged.Lines.size()));

    staged.BetTable.clear();
    const json& bets = in.Array(root, "machine", "betTable");
    for (size_t i = 0; i < bets.size(); ++i) {
        // Bets keep the order of the file, and neither sorting nor duplicates are checked. The
        // index goes into the field name, as in "betTable[2]".
        staged.BetTable.push_back(
            in.Positive(bets[i], "machine", "betTable[" + std::to_string(i) + "]", kMaxBetPerLine));
    }

    // Nothing before this point has changed the caller's engine, so a refused file leaves it as it
    // was. Just the fields a machine file describes are copied, and the engine's other members
    // keep their values. A new setting needs a line here to take effect.
    engine.ReelCount = staged.ReelCount;
    engine.RowCount = staged.RowCount;
    engine.SymbolSize = staged.SymbolSize;
    engine.MarginSize = staged.MarginSize;
    engine.rngType = staged.rngType;
    engine.seeding = staged.seeding;
    engine.BoundSpeed = staged.BoundSpeed;
    engine.Acceleration = staged.Acceleration;
    engine.SpeedMax = staged.SpeedMax;
    engine.MinimumRotateDistance = staged.MinimumRotateDistance;
    engine.MinimumRotateDistancePredict = staged.MinimumRotateDistancePredict;
    engine.Symbols = std::move(staged.Symbols);
    engine.Lines = std::move(staged.Lines);
    engine.LineMin = staged.LineMin;
    engine.BetTable = std::move(staged.BetTable);
    // Called last and on the caller's engine, when the new symbols and the reel count are in
    // place.
    engine.CreateChoice();
}

void LoadSlotConfig(const std::filesystem::path& file, SlotEngine& engine,
                    const PictureResolver& pictures) {
    // Messages show the bare file name without its folders. Both temporary strings live until the
    // call returns, so the views made from them stay valid.
    ParseSlotConfig(ReadFile(file), file.filename().string(), engine, pictures);
}

// Gives an empty text when the name is missing or is not a text. A file that cannot be read or is
// not valid JSON still throws SlotConfigError. The other fields are not checked, so getting a name
// does not mean the machine will load.
std::string SlotConfigName(const std::filesystem::path& file) {
    const json root = ParseJson(ReadFile(file), file.filename().string());
    if (root.is_object() && root.contains("name") && root["name"].is_string()) {
        return root["name"].get<std::string>();
    }
    return {};
}

} // namespace Vexa
