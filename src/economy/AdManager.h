#pragma once
// AdManager: the persistent advertising service. It owns the banner, the interstitial and
// the rewarded ad, and decides when the rating prompt shows.
//
// Games and menus reach it through `AdManager::Instance`, which is null until the launch
// scene has built the service (tests and developer scenes that start elsewhere have none):
//
//     if (AdManager* ads = AdManager::Instance) ads->ShowInterstitialAd();
//
// Everything about loading, reloading and timing is decided here: an interstitial shows
// only when 40 s have passed since the last one, a rewarded ad shows only when one is
// loaded and ready, and a request that cannot be served is skipped without a word to the
// player.

#include "engine/Behaviour.h"

namespace gild {

/// Where a banner sits: a strip across the top or the bottom of the screen.
enum class BannerPosition { Top, Bottom };

class AdManager : public Behaviour {
public:
    /// The one service of the run, or null before the launch scene built it.
    static AdManager* Instance;

    /// 1 while a rewarded ad is being watched to unlock slot 1 of the slot lobby; the
    /// reward then unlocks the slot instead of paying credit.
    int slot1Unlock = 0;

    /// Destroys the current banner and creates one at the top or bottom of the screen.
    void CreateBannerView(BannerPosition position);
    /// Loads the current banner with a fresh request.
    void LoadBannerAd();
    /// Shows the current banner, if there is one.
    void ShowBannerAd();
    /// Hides the current banner, if there is one.
    void HideBannerAd();
    /// Shows an interstitial when 40 s have passed since the last one and one is ready.
    void ShowInterstitialAd();
    /// Shows the rewarded ad if one is loaded and ready; otherwise does nothing.
    void ShowRewardedAd();
};

} // namespace gild
