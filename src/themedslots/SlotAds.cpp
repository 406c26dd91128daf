/*
 * Forwards the slots' advertising requests to the current AdManager; while there is none, the
 * calls do nothing beyond logging.
 */
#include "themedslots/SlotAds.h"

#include "economy/AdManager.h"
#include "engine/Log.h"

namespace gild::slotads {

void AskInterstitial(const char* why) {
    // Logged before the instance is tested, so the request leaves a trace even without a service.
    Log::Info("Interstitial asked: {}", why);
    if (AdManager* ads = AdManager::Instance) {
        ads->ShowInterstitialAd();
    }
}

void AskRewarded(const char* why) {
    Log::Info("Rewarded ad asked: {}", why);
    if (AdManager* ads = AdManager::Instance) {
        ads->ShowRewardedAd();
    }
}

void HideBanner() {
    if (AdManager* ads = AdManager::Instance) {
        ads->HideBannerAd();
    }
}

void ShowBanner() {
    if (AdManager* ads = AdManager::Instance) {
        ads->ShowBannerAd();
    }
}

void BottomBanner() {
    if (AdManager* ads = AdManager::Instance) {
        // The view is made first, as loading and showing act on it.
        ads->CreateBannerView(BannerPosition::Bottom);
        ads->LoadBannerAd();
        ads->ShowBannerAd();
    }
}

} // namespace gild::slotads
