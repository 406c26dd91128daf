#pragma once
// The pictures of the house-ad network: the full-screen ad (interstitial, rewarded,
// app-open) and the banner strip. Internal to HouseAdNetwork.
//
// Node paths, for scripts and tests:
//   HouseAds/Ad                 the full-screen ad while it shows
//   HouseAds/Ad/Close           its close button (shown once the ad may be closed)
//   HouseAds/Ad/Play            opens the area the ad promotes
//   HouseAds/Ad/Countdown       a rewarded ad's "Reward in 5 s" line
//   HouseBanners/Banner         the banner strip while it shows (a button)

#include "platform/HouseAdNetwork.h"

#include <memory>

namespace gild {

/// Sorting order of the full-screen ads' canvas: above every scene's canvases.
inline constexpr int kHouseAdCanvasOrder = 1000;
/// Sorting order of the banners' canvas: above the scenes, below the game's pop-ups.
inline constexpr int kHouseBannerCanvasOrder = 980;

std::shared_ptr<FullScreenAd> MakeHouseFullScreenAd(HouseAdNetwork& network, AdFormat format,
                                                    const std::string& unit,
                                                    const HouseAdCreative& creative);
std::unique_ptr<BannerView> MakeHouseBanner(HouseAdNetwork& network, const std::string& unit,
                                            AdPlace place);

} // namespace gild
