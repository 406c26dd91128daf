#pragma once
// AdManager: the persistent advertising service. It owns the banner, the interstitial and
// the rewarded ad, and decides when the rating prompt shows.
//
// Games and menus reach it through `AdManager::Instance`, which is null until the launch
// scene has built the service (tests and developer scenes that start elsewhere have none):
//
//     if (AdManager* ads = AdManager::Instance) ads->ShowInterstitialAd();
//
// Everything about loading, reloading and timing is decided here:
//   - an interstitial shows only when more than 40 s have passed since the last one
//     (`timer`, 0 at the start of the run); a request with none ready starts a load and
//     sets `timer` to 30, so the next request can show 10 s later at the earliest;
//   - a rewarded ad shows only when one is loaded and ready; its reward pays 50000
//     "Credit" and reloads the scene, or, while `slot1Unlock` is 1, unlocks slot 1 of the
//     slot lobby ("lock1" = 1 and `slot1Unlocked`) instead;
//   - the banner reloads every 40 s; it shows only where the scene keeps its place free
//     (`BannerHasRoomIn`) and never while a round is in play (`RoundInPlay`);
//   - the rating prompt comes after 50 s of play in the run ("ratingshow" 0 -> 1), and
//     once more 1 s into the next run (1 -> 2), through the scene's `RateApp` or, in a
//     scene without one, the service's own; the dialog waits its turn behind any other
//     pop-up and any round in play (`PopUpTurn`).
// A request that cannot be served is skipped without a word to the player; the log says
// why. Every event of the network arrives on the main thread.
//
// Lifecycle: the first AdManager to wake becomes `Instance` and persistent; a later copy
// destroys itself at once.

#include "engine/Behaviour.h"
#include "engine/Signal.h"

#include <memory>
#include <string>

namespace gild {

class AdNetwork;
class BannerView;
class FullScreenAd;
class RateApp;
struct AdReward;

/// Where a banner sits: a strip across the top or the bottom of the screen.
enum class BannerPosition { Top, Bottom };

class AdManager : public Behaviour {
public:
    /// The one service of the run, or null before the launch scene built it.
    static AdManager* Instance;

    /// Seconds between interstitials; seconds of play before the first rating prompt;
    /// seconds between banner reloads; what a rewarded ad pays.
    static constexpr float kInterstitialGap = 40;
    static constexpr float kInterstitialRetryAt = 30;
    static constexpr float kRatingAfter = 50;
    static constexpr float kBannerRefresh = 40;
    static constexpr int kRewardCredit = 50000;

    // --- scene values (settings) --------------------------------------------------------
    std::string bannerAdUnitId, interstitialAdUnitId, rewardedAdUnitId;
    std::string testBannerAdUnitId, testInterstitialAdUnitId, testRewardedAdUnitId;
    /// When true the test units replace the production units at initialisation.
    bool useTestAds = false;
    /// The network to load from; nullptr: AdNetwork::Current() at wake-up.
    AdNetwork* network = nullptr;

    // --- state --------------------------------------------------------------------------
    float timer = 0;              ///< seconds since the last interstitial was shown
    float timer2 = 0;             ///< seconds counted towards the first rating prompt
    float bannerRefreshTimer = 0; ///< seconds since the last banner reload
    int noOftimeRatingShow = 0;   ///< copy of "ratingshow"
    bool wasInBackground = false; ///< the app lost focus and has not regained it
    /// 1 while a rewarded ad is being watched to unlock slot 1 of the slot lobby; the
    /// reward then unlocks the slot instead of paying credit. Cleared whenever no reward
    /// follows (nothing ready, closed early, failed to open).
    int slot1Unlock = 0;
    /// The rating component of the current scene, or null (the service's own then asks).
    RateApp* _rateApp = nullptr;

    /// Heard by the slot lobby: a reward unlocked slot 1 ("lock1" is already stored).
    Signal<> slot1Unlocked;

    /// False for the scenes that have no free place for the banner: their play area,
    /// controls or hints reach the corner it stands in (the kit's machine and its control
    /// bar, the card games' and the piñata's bottom rows) or they are arcade games, where
    /// nothing covers the run.
    static bool BannerHasRoomIn(const std::string& sceneName);

    // --- operations other screens call --------------------------------------------------
    /// Destroys the current banner and creates one at the top or bottom of the screen.
    void CreateBannerView(BannerPosition position);
    /// Loads the current banner with a fresh request.
    void LoadBannerAd();
    /// Shows the current banner, if there is one, where the scene has room for it and
    /// no round is in play (it shows as soon as both hold).
    void ShowBannerAd();
    /// Hides the current banner, if there is one, until ShowBannerAd.
    void HideBannerAd();
    /// Shows an interstitial when 40 s have passed since the last one and one is ready.
    void ShowInterstitialAd();
    /// Shows the rewarded ad if one is loaded and ready; otherwise does nothing.
    void ShowRewardedAd();

    /// Loads the next interstitial / rewarded ad, destroying the current one.
    void LoadInterstitialAd();
    void LoadRewardedAd();

    // --- for tests and tools ------------------------------------------------------------
    bool hasBanner() const { return banner_ != nullptr; }
    /// The banner is asked to show now (it draws once it has loaded an ad).
    bool bannerShowing() const { return banner_ && bannerShown_; }
    bool interstitialReady() const;
    bool rewardedReady() const;

    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnFrame() override;
    void OnAppFocus(bool focused) override;
    void OnDestroy() override;

private:
    void InitializeAds();
    void FindRateApp();
    void LaunchRating();
    void GrantReward(const AdReward& reward);
    /// Shows or hides the banner as the scene, the round in play and the asks want; when
    /// `asked`, tells the banner even if nothing changed.
    void PlaceBanner(bool asked = false);

    std::unique_ptr<BannerView> banner_;
    std::shared_ptr<FullScreenAd> interstitial_;
    std::shared_ptr<FullScreenAd> rewarded_;
    /// Set when a rewarded ad starts showing; the first reward of that showing clears it,
    /// so a doubled reward event pays once.
    bool rewardOwed_ = false;
    RateApp* ownRateApp_ = nullptr; ///< on the service's own node: in every scene
    bool bannerWanted_ = true;      ///< ShowBannerAd / HideBannerAd
    bool bannerShown_ = false;      ///< what the banner was last told
    int sceneListener_ = -1;
    bool duplicate_ = false;
};

} // namespace gild
