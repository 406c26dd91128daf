#pragma once
// ServiceSettings: the build settings of the game's services, from content/settings.json,
// checked strictly: a value that is there but wrong stops the game at start with the
// file, the key and the reason (the executable exits with code 2); nothing is ignored.
//
// content/settings.json (other keys of the file belong to other readers):
//   "store_prefix": "https://..."     the store's app-details page, up to the app id
//   "app_id": "casino.gildmere.game"  letters, digits, '.', '_' and '-'
//   "ads": {
//     "useTestAds": true,              the test units replace the production units
//     "bannerAdUnitId", "interstitialAdUnitId", "rewardedAdUnitId", "appOpenAdUnitId",
//     "testBannerAdUnitId", "testInterstitialAdUnitId", "testRewardedAdUnitId",
//     "testAppOpenAdUnitId":           ad unit names (non-empty texts)
//     "fill": 1.0,                     0..1, share of ad requests that get an ad
//     "fail": 0.0,                     0..1, share of ad requests that fail
//     "latency": 0.5,                  0..60 seconds from a request to its answer
//     "closeAfter": 3,                 0..30 seconds before a full-screen ad closes
//     "rewardSeconds": 5               1..60 seconds of a rewarded ad's countdown
//   }
// Every key is optional (the defaults below); unknown keys inside "ads" are refused.
//
// `gildmere --ads fill=..,fail=..,latency=..` overrides the three network values
// (ApplyAdsOption, same checks).

#include <filesystem>
#include <string>
#include <string_view>

namespace gild {

struct ServiceSettings {
    bool useTestAds = true;
    std::string bannerAdUnitId = "gildmere-banner";
    std::string interstitialAdUnitId = "gildmere-interstitial";
    std::string rewardedAdUnitId = "gildmere-rewarded";
    std::string appOpenAdUnitId = "gildmere-app-open";
    std::string testBannerAdUnitId = "house-test-banner";
    std::string testInterstitialAdUnitId = "house-test-interstitial";
    std::string testRewardedAdUnitId = "house-test-rewarded";
    std::string testAppOpenAdUnitId = "house-test-app-open";
    double fill = 1.0;
    double fail = 0.0;
    double latency = 0.5;
    double closeAfter = 3.0;
    double rewardSeconds = 5.0;
    std::string storePrefix = "https://gildmere-casino.example/store/apps/details?id=";
    std::string appId = "casino.gildmere.game";

    /// Reads and checks `file`. False with "FILE: KEY: REASON" in `error` when a value is
    /// wrong or the file is not JSON; a missing file gives the defaults.
    static bool Load(const std::filesystem::path& file, ServiceSettings& out, std::string& error);
    /// Applies "fill=0.5,fail=0.1,latency=2" (any of the three, in any order). False with
    /// "--ads: KEY: REASON" in `error`; `out` is unchanged then.
    static bool ApplyAdsOption(std::string_view option, ServiceSettings& out, std::string& error);

    /// The settings of the run: those given to SetCurrent, else the content folder's
    /// settings.json (a bad file is logged once and the defaults serve).
    static const ServiceSettings& Current();
    static void SetCurrent(const ServiceSettings& settings);
    /// The game data's settings file (GameData::Content).
    static std::filesystem::path DefaultFile();
};

} // namespace gild
