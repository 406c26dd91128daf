// The colour wheel's content file: layouts outside the limits are refused with the reason,
// and the game keeps the built-in wheel.

#include "casino/WheelLayout.h"

#include "engine/GameData.h"
#include "engine/Log.h"
#include "support/EngineFixture.h"

#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace gild::test {
namespace {

using nlohmann::json;

// `count` equal segments of one colour.
json Even(size_t count, const std::string& name = "3") {
    json j;
    // A braced list of pairs that start with a string becomes a JSON object, here with one colour
    // and its value.
    j["colours"] = {{"White", "#F4EEE2"}};
    // Made an array explicitly, so that a count of 0 would give an empty list and not null.
    j["segments"] = json::array();
    for (size_t i = 0; i < count; ++i) {
        // The degrees share out the full circle, so the angles add up whatever the count. 64
        // segments get 5.625 degrees each, above the limit of 3, which leaves the count as the
        // only thing under test.
        j["segments"].push_back(
            {{"name", name}, {"colour", "White"}, {"degrees", 360.0 / static_cast<double>(count)}});
    }
    return j;
}

TEST(WheelLayoutFile, LayoutsOutsideTheLimitsAreRefusedWithTheReason) {
    // Each text breaks one limit and keeps the others where it can. The sliver's 359 and 1 still
    // make 360, so the small angle alone is at fault. 1e300 fits a double but not a float and is
    // caught as an angle, while 1e400 already fails in the JSON parser. The 20000 segments are
    // refused for their size, before they are counted.
    const struct {
        const char* what;
        std::string text;
        const char* why;
    } cases[] = {
        {"too many segments", Even(65).dump(), "must list 2 to 64 segments"},
        {"thousands of segments", Even(20000).dump(), "larger than 65536 bytes"},
        {"one segment", Even(1).dump(), "must list 2 to 64 segments"},
        {"a huge name", Even(4, std::string(100 * 1024, '7')).dump(), "larger than 65536 bytes"},
        {"a long name", Even(4, std::string(17, '7')).dump(), "1 to 16 bytes"},
        {"an empty name", Even(4, "").dump(), "1 to 16 bytes"},
        {"a sliver", R"({"colours": {"W": "#FFFFFF"}, "segments": [
             {"name": "3", "colour": "W", "degrees": 359},
             {"name": "5", "colour": "W", "degrees": 1}]})",
         "angle under 3 degrees"},
        {"angles beyond a float", R"({"colours": {"W": "#FFFFFF"}, "segments": [
             {"name": "3", "colour": "W", "degrees": 1e300},
             {"name": "5", "colour": "W", "degrees": 10}]})",
         "over 360 degrees"},
        {"angles that do not add up",
         [] {
             // Four segments of 90 degrees with one raised to 91 make 361.
             json j = Even(4);
             j["segments"][0]["degrees"] = 91;
             return j.dump();
         }(),
         "add up to"},
        {"a number beyond a double", R"({"colours": {}, "segments": [1e400]})", "number overflow"},
        {"degrees as text", R"({"colours": {"W": "#FFFFFF"}, "segments": [
             {"name": "3", "colour": "W", "degrees": "180"},
             {"name": "5", "colour": "W", "degrees": 180}]})",
         "type must be number"},
        {"segments not a list", R"({"colours": {}, "segments": 7})", "must list"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(WheelLayout::Parse(c.text, why).has_value()) << c.what;
        EXPECT_THAT(why, ::testing::HasSubstr(c.why)) << c.what;
    }
    std::string why;
    // The upper limit itself is allowed: 65 segments were refused above, and 64 must pass.
    const auto at64 = WheelLayout::Parse(Even(64).dump(), why);
    ASSERT_TRUE(at64.has_value()) << why;
    EXPECT_EQ(at64->segments.size(), 64u);
}

// A game whose content folder holds a hostile wheel plays the built-in one, and says so.
TEST(WheelLayoutFile, TheGameKeepsTheBuiltInWheel) {
    const auto dir = MakeTempDir("gild-wheel");
    std::filesystem::create_directories(dir / "content");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // game reads it.
    std::ofstream(dir / "content" / "casino_wheel.json") << Even(2000).dump();
    // Must come before WheelLayout::Get, which would otherwise read the game's own content.
    GameData::Use(dir);
    Log::Init({}, false);
    // Capture starts before the layout is loaded, since the error is logged during that load.
    Log::StartCapture();
    const WheelLayout& layout = WheelLayout::Get();
    GameData::Reset();
    EXPECT_EQ(layout.segments.size(), WheelLayout::BuiltIn().segments.size());
    // Exactly one error: the fallback is reported, and not repeated.
    EXPECT_EQ(Log::CountCaptured(LogLevel::Error, "using the built-in wheel"), 1);
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace gild::test
