// The services' build settings are checked strictly: a wrong value is refused with the
// file, the key and the reason, never ignored; the --ads option gets the same checks.

#include "economy/ServiceSettings.h"

#include "support/EngineFixture.h"

#include <fstream>
#include <gtest/gtest.h>

namespace gild::test {
namespace {

// Gives ServiceSettings wrong and right input and checks the verdict, the message and the settings
// left behind. Each bad file is a BadCase that one parameterised test writes to a temporary
// directory and loads over settings holding a marker value. The plain tests cover the shipped
// file, a missing file and the option string. A refusal must leave the earlier values alone, while
// a missing file is accepted and sets the defaults.
struct BadCase {
    const char* name;
    const char* json;
    const char* key;
    const char* reason;
};

class BadSettings : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadSettings, AreRefusedWithFileKeyAndReason) {
    const BadCase c = GetParam();
    const auto dir = MakeTempDir("gild-settings");
    const auto file = dir / "settings.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load reads it.
    std::ofstream(file) << c.json;
    ServiceSettings s;
    // A marker that differs from the default of 1.0, so the check below notices both a value taken
    // from the file and a reset to defaults.
    s.fill = 0.25;
    std::string error;
    EXPECT_FALSE(ServiceSettings::Load(file, s, error));
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    // The separators on both sides make the key match whole: without them "ads.fil" would also be
    // found inside "ads.fill".
    EXPECT_NE(error.find(std::string(": ") + c.key + ": "), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(s.fill, 0.25) << "nothing of a refused file is taken";
    std::filesystem::remove_all(dir);
}

// The case names become part of the test names, so they must be unique and free of spaces and
// punctuation. The prefix with a space has a proper scheme yet is refused for the same reason as
// the one without, so the check covers more than the scheme. Text that is not JSON has no key to
// blame, and the message says "(file)" in its place.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSettings,
    ::testing::Values(
        BadCase{"unknown_ad_option", R"({"ads": {"fil": 1}})", "ads.fil", "unknown ad option"},
        BadCase{"negative_fill", R"({"ads": {"fill": -0.1}})", "ads.fill", "from 0 to 1"},
        BadCase{"fail_above_one", R"({"ads": {"fail": 1.5}})", "ads.fail", "from 0 to 1"},
        BadCase{"fill_as_text", R"({"ads": {"fill": "1"}})", "ads.fill", "must be a number"},
        BadCase{"test_switch_as_number", R"({"ads": {"useTestAds": 1}})", "ads.useTestAds",
                "true or false"},
        BadCase{"empty_unit", R"({"ads": {"bannerAdUnitId": ""}})", "ads.bannerAdUnitId",
                "non-empty"},
        BadCase{"store_prefix_not_web", R"({"store_prefix": "file:///etc/passwd?id="})",
                "store_prefix", "http:// or https://"},
        BadCase{"store_prefix_with_space", R"({"store_prefix": "https://x.example/a b?id="})",
                "store_prefix", "http:// or https://"},
        BadCase{"app_id_with_shell", R"({"app_id": "game;rm -rf ~"})", "app_id", "letters"},
        BadCase{"not_json", "{ads:", "(file)", "not a JSON object"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ServiceSettings, TheShippedFileIsValidAndAMissingFileGivesTheDefaults) {
    ServiceSettings s;
    std::string error;
    ASSERT_TRUE(ServiceSettings::Load(ServiceSettings::DefaultFile(), s, error)) << error;
    // The link is formed by plain joining, so the prefix has to end where the app id begins.
    EXPECT_EQ(s.storePrefix + s.appId,
              "https://gildmere-casino.example/store/apps/details?id=casino.gildmere.game");
    ServiceSettings d;
    // Set away from the default first, so that 1.0 afterwards proves the load wrote the defaults
    // rather than leaving the settings untouched.
    d.fill = 0.5;
    EXPECT_TRUE(ServiceSettings::Load("/nonexistent/settings.json", d, error));
    EXPECT_EQ(d.fill, 1.0);
}

TEST(ServiceSettings, AdsOptionOverridesTheNetworkValuesOrIsRefusedWhole) {
    ServiceSettings s;
    std::string error;
    ASSERT_TRUE(ServiceSettings::ApplyAdsOption("latency=2,fill=0.5,fail=0.1", s, error));
    EXPECT_EQ(s.fill, 0.5);
    EXPECT_EQ(s.fail, 0.1);
    EXPECT_EQ(s.latency, 2.0);
    // The second entry puts a valid fill before a bad latency: fill must still be 0.5 afterwards,
    // not 1, so nothing may be stored until the whole option has passed. The last entry shows that
    // only three keys are accepted here.
    const std::pair<const char*, const char*> bad[] = {
        {"fill=2", "fill: must be a number from 0 to 1"},
        {"fill=1,latency=-1", "latency: must be a number from 0 to 60"},
        {"fil=1", "fil: unknown ad option (fill, fail, latency)"},
        {"fill=", "fill: '' is not a number"},
        {"fill=0.5x", "fill: '0.5x' is not a number"},
        {"closeAfter=1", "closeAfter: unknown ad option (fill, fail, latency)"},
    };
    for (const auto& [option, why] : bad) {
        // Every option starts from a fresh copy, so one refused entry cannot affect the check of
        // the next.
        ServiceSettings t = s;
        EXPECT_FALSE(ServiceSettings::ApplyAdsOption(option, t, error)) << option;
        EXPECT_EQ(error, std::string("--ads: ") + why) << option;
        EXPECT_EQ(t.fill, 0.5) << option << ": nothing of a refused option is taken";
    }
}

} // namespace
} // namespace gild::test
