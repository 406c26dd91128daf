#include "economy/AdManager.h"

namespace gild {

AdManager* AdManager::Instance = nullptr;

// The service's loading, gating and showing come with the house-ad network; until then a
// request is skipped, as a request without a ready ad is.
void AdManager::CreateBannerView(BannerPosition) {}
void AdManager::LoadBannerAd() {}
void AdManager::ShowBannerAd() {}
void AdManager::HideBannerAd() {}
void AdManager::ShowInterstitialAd() {}
void AdManager::ShowRewardedAd() {}

} // namespace gild
