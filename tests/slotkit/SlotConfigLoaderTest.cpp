/*
 * Drives the slot machine loader with JSON held in memory and with files on disk, and checks what
 * ends up in the engine or which error comes out. Most tests start from one small valid machine,
 * change it as JSON, dump it to text and parse that text into a SlotEngine. A picture resolver is
 * passed in with each load, so a test decides which symbol paths count as present without needing
 * the art. Refusals must arrive as SlotConfigError, with a message that starts at the source name
 * and leads to the faulty field. The last tests play results through a loaded engine at the
 * largest permitted values and load the shipped machines.
 */
#include <engine/GameData.h>
#include <slotkit/SlotConfigLoader.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// Accepts every path, so a load that uses it can't fail over a missing picture and needs no asset
// folder.
bool AnyPicture(const std::string&) {
    return true;
}

// A valid three-reel machine; each bad case changes one thing in it.
json Fixture() {
    // Weights come in two forms: one number that holds for every reel, or a text of ten weights,
    // one for each possible reel, even though this machine has three. Symbol s/a weighs 5
    // everywhere, s/w weighs 1 on reels 0 to 2, and s/fc weighs 1 on reel 1 alone. Expected totals
    // and bad cases below depend on these values, so change them together.
    return json::parse(R"({
        "name": "Fixture", "reels": 3, "rows": 3, "symbolSize": 100, "marginSize": 10,
        "randomSource": "mt", "lineMin": 1, "betTable": [1, 2],
        "symbols": [
            {"path": "s/a", "type": "Normal", "frequency": 5, "reward": "0,0,10"},
            {"path": "s/w", "type": "Wild", "frequency": "1,1,1,0,0,0,0,0,0,0", "reward": "0"},
            {"path": "s/fc", "type": "WildFC", "frequency": "0,1,0,0,0,0,0,0,0,0", "reward": "0"}
        ],
        "lines": [{"rows": [1, 1, 1], "color": "FF0000"}, {"rows": [0, 1, 2], "color": "00FF00"}]
    })");
}

TEST(SlotConfigLoader, LoadsAMachine) {
    Vexa::SlotEngine engine;
    Vexa::ParseSlotConfig(Fixture().dump(), "fixture.json", engine, AnyPicture);
    EXPECT_EQ(engine.ReelCount, 3);
    EXPECT_EQ(engine.rngType, Vexa::RNGType::MersenneTwister);
    ASSERT_EQ(engine.Symbols.size(), 3u);
    // The weight was given as a single number, so the symbol is not marked as weighted reel by
    // reel.
    EXPECT_FALSE(engine.Symbols[0].frequencyPerReel);
    // Rewards are indexed by run length minus one: the third field of "0,0,10" is the pay for
    // three in a row.
    EXPECT_EQ(engine.Symbols[0].reward[2], 10);
    EXPECT_EQ(engine.Lines[1].Slots[2], 2);
    EXPECT_EQ(engine.Lines[1].color.g, 1.0f);
    EXPECT_EQ(engine.BetTable, (std::vector<float>{1.0f, 2.0f}));
    ASSERT_EQ(engine.choice.size(), 3u);
    // Reel 1 is the only one where all three symbols have weight: 5 + 1 + 1 = 7.
    EXPECT_EQ(engine.choice[1].ValueTotal(), 7);
    EXPECT_EQ(engine.seeding, Vexa::RandomSeeding::Session) << "without a word: per session";

    // The second load goes into the engine that already holds the first machine, so the new word
    // has to replace the Session value checked above.
    json fixed = Fixture();
    fixed["seeding"] = "fixed";
    Vexa::ParseSlotConfig(fixed.dump(), "fixture.json", engine, AnyPicture);
    EXPECT_EQ(engine.seeding, Vexa::RandomSeeding::Fixed);
}

// One way to spoil the valid machine. The change edits a fresh copy, and the message is matched as
// a substring, so it may stop in the middle of the loader's sentence but must follow the source
// name directly.
struct BadCase {
    const char* what;
    std::function<void(json&)> change;
    const char* message; // expected part of the message, after "fixture.json: "
};

// Each case has a single fault, so the message can be tied to it. The expected text also fixes how
// a place is named: "machine" for top-level fields, "reel 1" for a sum over symbols, and
// "symbols[0] (s/a)" or "lines[0]" for list entries.
TEST(SlotConfigLoader, RefusesConfigurationsThatCouldFailAtPlay) {
    const BadCase cases[] = {
        {"reel with no weighted symbol",
         [](json& j) {
             // All three symbols must lose their weight on reel 1, because one remaining weight
             // would make the reel valid. Reels 0 and 2 keep theirs, so reel 1 is the one
             // reported.
             j["symbols"][0]["frequency"] = "5,0,5,0,0,0,0,0,0,0";
             j["symbols"][1]["frequency"] = "1,0,1,0,0,0,0,0,0,0";
             j["symbols"][2]["frequency"] = "0,0,0,0,0,0,0,0,0,0";
         },
         "reel 1: frequency: no symbol has a weight"},
        {"WildFC without Wild", [](json& j) { j["symbols"][1]["type"] = "Normal"; },
         "symbols[2] (s/fc): type: a WildFC needs a Wild"},
        {"line row outside the window",
         [](json& j) {
             // With three rows the valid range is 0 to 2, so 0 passes on reel 0 and 3 is the first
             // row refused.
             j["lines"][1]["rows"] = {0, 3, 1};
         },
         "lines[1]: rows: row 3 on reel 1 is outside"},
        {"line with too few rows",
         [](json& j) {
             j["lines"][0]["rows"] = {0, 1};
         },
         "lines[0]: rows: has 2 rows for 3 reels"},
        {"reward text with more than ten fields",
         [](json& j) { j["symbols"][0]["reward"] = "0,0,1,2,3,4,5,6,7,8,9"; },
         "symbols[0] (s/a): reward: reward text"},
        {"frequency text with fewer than ten",
         [](json& j) { j["symbols"][1]["frequency"] = "1,1,1"; },
         "symbols[1] (s/w): frequency: frequency text"},
        {"number that does not parse", [](json& j) { j["symbols"][0]["reward"] = "0,0,ten"; },
         "symbols[0] (s/a): reward: \"ten\" is not a whole number"},
        {"weight that does not parse",
         [](json& j) { j["symbols"][1]["frequency"] = "1,1,1,0,0,0,0,0,0,x"; },
         "symbols[1] (s/w): frequency: \"x\" is not a whole number"},
        {"negative weight", [](json& j) { j["symbols"][0]["frequency"] = -2; },
         "symbols[0] (s/a): frequency: weight on reel 0 is negative"},
        {"negative reward", [](json& j) { j["symbols"][0]["reward"] = "0,-1"; },
         "symbols[0] (s/a): reward: a reward is negative"},
        {"weights beyond int32",
         [](json& j) {
             // Each weight fits in int32 by itself, but reel 0 adds up to 4000000000, above
             // 2147483647. Reels 1 and 2 stay below the limit because the second symbol has weight
             // 0 there.
             j["symbols"][0]["frequency"] = 2000000000;
             j["symbols"][1]["frequency"] = "2000000000,0,0,0,0,0,0,0,0,0";
         },
         "reel 0: frequency: the weights add up beyond"},
        {"missing picture", [](json& j) { j["symbols"][2]["path"] = "s/missing"; },
         "symbols[2] (s/missing): path: no picture found"},
        {"unknown type", [](json& j) { j["symbols"][0]["type"] = "Jackpot"; },
         "symbols[0] (s/a): type: \"Jackpot\" is not one of"},
        {"unknown field", [](json& j) { j["symbols"][0]["weight"] = 3; },
         "symbols[0]: weight: unknown field"},
        {"bad colour", [](json& j) { j["lines"][0]["color"] = "red"; }, "lines[0]: color: colour"},
        {"too many reels", [](json& j) { j["reels"] = 11; }, "machine: reels: 11 is outside 3..10"},
        {"too few rows", [](json& j) { j["rows"] = 2; }, "machine: rows: 2 is outside 3..7"},
        {"lineMin above the lines", [](json& j) { j["lineMin"] = 3; },
         "machine: lineMin: 3 is outside 1..2"},
        {"empty bet table", [](json& j) { j["betTable"] = json::array(); },
         "machine: betTable: must be a list"},
        {"zero bet", [](json& j) { j["betTable"][1] = 0; },
         "machine: betTable[1]: 0 must be a number above 0"},
        {"unknown random source", [](json& j) { j["randomSource"] = "dice"; },
         "machine: randomSource: \"dice\""},
        {"unknown seeding", [](json& j) { j["seeding"] = "daily"; },
         "machine: seeding: \"daily\" is not session or fixed"},
        {"whole number given as text", [](json& j) { j["reels"] = "5"; },
         "machine: reels: must be a whole number"},
        {"missing field", [](json& j) { j.erase("lines"); }, "machine: lines: missing"},
        {"free-spin award beyond the largest",
         [](json& j) {
             // The type has to change as well, since scatter rewards are counted as free spins and
             // have a lower limit than line multipliers. The value is the largest int32, so it
             // parses and is then refused by the limit.
             j["symbols"][0]["type"] = "Scatter";
             j["symbols"][0]["reward"] = "0,0,2147483647,2147483647,2147483647";
         },
         "symbols[0] (s/a): reward: 2147483647 is above the largest free-spin award, 1000"},
        {"line multiplier beyond the largest",
         [](json& j) { j["symbols"][0]["reward"] = "0,0,1000001"; },
         "symbols[0] (s/a): reward: 1000001 is above the largest line multiplier"},
        {"bet beyond the largest", [](json& j) { j["betTable"][1] = 3e38; },
         "machine: betTable[1]: 3e+38 must be a number above 0 and at most 1e+06"},
        {"whole number beyond int64", [](json& j) { j["reels"] = 18446744073709551615u; },
         "machine: reels: 18446744073709551615 is outside 3..10"},
        {"weight beyond int64",
         [](json& j) { j["symbols"][0]["frequency"] = 18446744073709551615u; },
         "symbols[0] (s/a): frequency: must be a text of ten weights or one whole number"},
        {"row beyond int64", [](json& j) { j["lines"][0]["rows"][0] = 18446744073709551615u; },
         "lines[0]: rows: row 18446744073709551615 on reel 0 is outside"},
        {"too many lines",
         [](json& j) {
             // The fixture already has 2 lines, so 1000 copies make 1002.
             for (int i = 0; i < 1000; ++i) {
                 j["lines"].push_back(j["lines"][0]);
             }
         },
         "machine: lines: 1002 lines, at most 1000"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Config and engine are both new for each case, so no earlier change or load can influence
        // the next one.
        json config = Fixture();
        c.change(config);
        Vexa::SlotEngine engine;
        // Rejects a single path, which the "missing picture" case alone uses; the other cases get
        // past the picture check.
        const auto pictures = [](const std::string& path) { return path != "s/missing"; };
        try {
            Vexa::ParseSlotConfig(config.dump(), "fixture.json", engine, pictures);
            ADD_FAILURE() << "accepted";
        } catch (const Vexa::SlotConfigError& e) {
            // Only SlotConfigError is caught here. An exception of another type would leave the
            // loop and fail the test, so JSON library errors have to be converted by the loader.
            EXPECT_NE(std::string(e.what()).find(std::string("fixture.json: ") + c.message),
                      std::string::npos)
                << e.what();
        }
        EXPECT_TRUE(engine.Symbols.empty()); // a refused file leaves the engine as it was
    }
}

TEST(SlotConfigLoader, RefusesTextThatIsNotJson) {
    Vexa::SlotEngine engine;
    // The first text is cut off in the middle. The other two are well-formed, but their numbers
    // are too large for a double, which the JSON library reports with a different exception than a
    // syntax error; both kinds must get the same prefix.
    for (const char* text : {"{\"reels\": 5,", "{\"reels\": 1e400}", "[1e999999]"}) {
        try {
            Vexa::ParseSlotConfig(text, "x.json", engine, AnyPicture);
            ADD_FAILURE() << "accepted " << text;
        } catch (const Vexa::SlotConfigError& e) {
            // Searching backwards from position 0 can match only at the start, so this is a
            // "starts with" test.
            EXPECT_EQ(std::string(e.what()).rfind("x.json: not valid JSON: ", 0), 0u) << e.what();
        }
    }
    // A file that can't be opened is reported with the same exception type as bad content, so
    // callers need one handler.
    EXPECT_THROW(Vexa::LoadSlotConfig("/nonexistent/machine.json", engine, AnyPicture),
                 Vexa::SlotConfigError);
}

// Builds a tiny asset folder with one picture to show that the resolver joins root and symbol path
// and adds ".svg" itself.
TEST(SlotConfigLoader, AssetResolverLooksForTheSvg) {
    const auto dir = std::filesystem::temp_directory_path() / "slotkit_resolver_test";
    std::filesystem::create_directories(dir / "slotkit" / "symbols");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the resolver looks for the file.
    std::ofstream(dir / "slotkit" / "symbols" / "seven.svg") << "<svg/>";
    const Vexa::PictureResolver resolve = Vexa::AssetPictureResolver(dir);
    EXPECT_TRUE(resolve("slotkit/symbols/seven"));
    EXPECT_FALSE(resolve("slotkit/symbols/bell"));
    std::filesystem::remove_all(dir);
}

// A machine at every bound the loader allows: the biggest bet, multiplier and free-spin
// award, Wild3X on every reel, and a series already at its cap. The sums stay finite and the
// counts never wrap.
TEST(SlotConfigLoader, SumsAtTheLoadersBoundsDoNotOverflow) {
    json config = Fixture();
    config["betTable"] = {1e6};
    // Replaces the symbols but keeps the fixture's three rows and two lines. Indices 0, 1 and 2
    // used in the cell lists below refer to this order.
    config["symbols"] = json::parse(R"([
        {"path": "s/a", "type": "Normal", "frequency": 1, "reward": "0,0,1000000"},
        {"path": "s/w", "type": "Wild3X", "frequency": 1, "reward": "0"},
        {"path": "s/s", "type": "Scatter", "frequency": 1, "reward": "0,0,1000"}])");
    Vexa::SlotEngine engine;
    Vexa::ParseSlotConfig(config.dump(), "fixture.json", engine, AnyPicture);
    Vexa::GameResult r;
    r.Line = 2;
    r.RealBet = engine.BetTable[0];
    std::vector<int32_t> wilds{0, 0, 0, 1, 1, 1, 1, 1, 1}; // reel by reel: a's then Wild3X
    // Both lines run from an s/a into two Wild3X. Bet times multiplier alone is 1e6 * 1e6 = 1e12
    // for each line, before the wilds multiply it.
    engine.CheckSpinWin(wilds, r);
    EXPECT_TRUE(std::isfinite(r.SpinWin));
    EXPECT_GT(r.SpinWin, 0.0f);

    std::vector<int32_t> scatters(9, 2);
    // Both totals start 10 below the cap, so a single award of 1000 would go past it unless it is
    // cut off.
    r.FreeSpinTotalCount = Vexa::kMaxFreeSpinTotal - 10;
    r.FreeSpinAccumCount = Vexa::kMaxFreeSpinTotal - 10;
    r.FreeSpinCount = 5;
    for (int spin = 0; spin < 3; ++spin) {
        engine.CheckSpinWin(scatters, r);
    }
    EXPECT_EQ(r.NewFreeSpinCount, 0) << "more than the reels' worth of scatters awards none";
    std::vector<int32_t> three{2, 0, 0, 2, 0, 0, 2, 0, 0}; // one scatter a reel
    for (int spin = 0; spin < 3; ++spin) {
        engine.CheckSpinWin(three, r);
    }
    // The new award is still reported in full although the totals can no longer grow by that much.
    EXPECT_EQ(r.NewFreeSpinCount, 1000);
    EXPECT_EQ(r.FreeSpinTotalCount, Vexa::kMaxFreeSpinTotal);
    EXPECT_EQ(r.FreeSpinAccumCount, Vexa::kMaxFreeSpinTotal);
    // The counter moves on by one with each evaluated spin, award or not: 5 + 3 + 3 = 11.
    EXPECT_EQ(r.FreeSpinCount, 11);
}

// The shipped machines load with every picture they name present in the art, and have
// every reel weighted; classic has every symbol type.
TEST(SlotConfigLoader, ShippedMachinesLoad) {
    // This resolver looks at the real art folder, so a picture named by a machine but absent from
    // the art makes the load throw.
    const Vexa::PictureResolver art = Vexa::AssetPictureResolver(GILD_ASSETS_SOURCE_DIR);
    for (const char* file : {"classic.json", "scene.json"}) {
        SCOPED_TRACE(file);
        Vexa::SlotEngine engine;
        ASSERT_NO_THROW(Vexa::LoadSlotConfig(
            gild::GameData::Content("slotkit").string() + "/" + file, engine, art));
    }
    Vexa::SlotEngine classic;
    Vexa::LoadSlotConfig(gild::GameData::Content("slotkit/classic.json").string(), classic,
                         AnyPicture);
    EXPECT_EQ(classic.ReelCount, 5);
    EXPECT_EQ(classic.RowCount, 3);
    EXPECT_EQ(classic.Lines.size(), 25u);
    EXPECT_EQ(classic.seeding, Vexa::RandomSeeding::Session) << "a new game every session";
    // The loop casts the numbers 0 to 6 to symbol types, and a negative index means that the
    // machine has no symbol of that type. A type numbered above 6 would need this bound raised.
    for (int type = 0; type <= 6; ++type) {
        EXPECT_GE(classic.GetSymbolIdxByType(static_cast<Vexa::SymbolType>(type)), 0) << type;
    }
}

} // namespace
