#include "economy/AdManager.h"

#include "economy/AppOpenAdManager.h"
#include "economy/FullScreenAdLoader.h"
#include "economy/RateApp.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/RoundInPlay.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "platform/AdNetwork.h"
#include "shell/SavedKeys.h"

namespace gild {

AdManager* AdManager::Instance = nullptr;

namespace {

// A network callback that runs only while its manager lives.
template <class Fn>
auto Alive(const Behaviour* owner, Fn fn) {
    // The life token is tested at each call, so a late network answer does not reach a destroyed
    // manager through a captured this. The lambda is not mutable, so fn must be callable as const.
    return [life = LifeTokenOf(*owner), fn = std::move(fn)](auto&&... args) {
        if (!life.expired()) {
            fn(std::forward<decltype(args)>(args)...);
        }
    };
}

} // namespace

// --- lifecycle ---------------------------------------------------------------------------

void AdManager::OnWake() {
    if (Instance && Instance != this) {
        duplicate_ = true;
        node().Destroy();
        return;
    }
    Instance = this;
    node().Persist();
    // The service's own rating component: the prompt reaches the player in whichever
    // scene they are in, also one without a rating component of its own.
    ownRateApp_ = node().Add<RateApp>();
    if (!network) {
        network = AdNetwork::Current();
    }
    InitializeAds();
}

void AdManager::OnEnable() {
    if (duplicate_) {
        return;
    }
    // The service wakes while a scene builds, so the first lookup comes with that load.
    sceneListener_ = node().engine().sceneLoaded.AddListener(this, [this] {
        FindRateApp();
        PlaceBanner(); // before the scene's first frame draws
    });
}

void AdManager::OnDisable() {
    // -1 means no listener is registered, so a duplicate, which adds none, has nothing to remove.
    if (sceneListener_ >= 0) {
        node().engine().sceneLoaded.RemoveListener(sceneListener_);
        sceneListener_ = -1;
    }
}

void AdManager::OnDestroy() {
    // The destruction of a duplicate ends here and leaves the real service's Instance and ads
    // untouched.
    if (Instance != this) {
        return;
    }
    Log::Info("Application quitting.");
    if (banner_) {
        banner_->Destroy();
    }
    for (auto* ad : {&interstitial_, &rewarded_}) {
        if (*ad) {
            (*ad)->Destroy();
        }
    }
    Instance = nullptr;
}

void AdManager::InitializeAds() {
    // The ids must be swapped before the calls below, since the banner and both loads pass on the
    // id held at that moment.
    if (useTestAds) {
        bannerAdUnitId = testBannerAdUnitId;
        interstitialAdUnitId = testInterstitialAdUnitId;
        rewardedAdUnitId = testRewardedAdUnitId;
    }
    if (!network) {
        Log::Error("No advertising network: no ads are shown this run.");
        return;
    }
    CreateBannerView(BannerPosition::Bottom);
    LoadBannerAd();
    LoadInterstitialAd();
    LoadRewardedAd();
}

void AdManager::FindRateApp() {
    _rateApp = nullptr;
    for (RateApp* r : FindObjects<RateApp>()) {
        if (r != ownRateApp_) {
            _rateApp = r;
        }
    }
    if (_rateApp) {
        Log::Info("RateApp found and assigned after scene change.");
    } else {
        Log::Info("No RateApp in this scene; the service's own asks for the rating.");
    }
}

void AdManager::OnStart() {
    noOftimeRatingShow = saved::Get(saved::ratingshow, 0);
    // A stored 1 comes from OnFrame in an earlier run. The 2 is written inside the delayed
    // callback, so a run that ends within the first second leaves the 1 and the prompt is tried
    // again next time. The member copy stays 1, which keeps OnFrame's test for 0 from prompting as
    // well.
    if (noOftimeRatingShow == 1) {
        CallLater(
            [this] {
                Log::Info("RATE MY APP WINDOW APPEARS ");
                saved::Set(saved::ratingshow, 2);
                LaunchRating();
            },
            1.0f);
    }
    if (saved::Get(saved::first_play, 0) == 1) {
        // Instance is looked up when the five seconds are over, so the callback needs no captured
        // pointer.
        CallLater(
            [] {
                if (AppOpenAdManager* open = AppOpenAdManager::Instance) {
                    open->ShowAppOpenAd();
                }
            },
            5.0f);
    }
}

void AdManager::OnFrame() {
    const float dt = Time::Delta();
    timer += dt;
    timer2 += dt;
    if (timer2 > kRatingAfter && noOftimeRatingShow == 0) {
        Log::Info("RATE MY APP WINDOW APPEARS ");
        noOftimeRatingShow = 1;
        saved::Set(saved::ratingshow, 1);
        LaunchRating();
        timer2 = 0;
    }
    PlaceBanner();
    bannerRefreshTimer += dt;
    if (bannerRefreshTimer >= kBannerRefresh) {
        bannerRefreshTimer = 0;
        LoadBannerAd();
    }
}

void AdManager::LaunchRating() {
    // The dialog waits its turn behind other pop-ups and rounds in play (PopUpTurn).
    if (RateApp* rate = _rateApp ? _rateApp : ownRateApp_) {
        rate->StartLaunchReview();
    }
}

void AdManager::OnAppFocus(bool focused) {
    // wasInBackground starts false, so gaining focus at launch shows nothing. A loss sets it, the
    // next gain shows the ad, and a second gain without a loss finds it false again.
    if (focused && wasInBackground) {
        if (AppOpenAdManager* open = AppOpenAdManager::Instance) {
            open->ShowAppOpenAd();
        }
    }
    wasInBackground = !focused;
}

// --- banner ------------------------------------------------------------------------------

void AdManager::CreateBannerView(BannerPosition position) {
    if (banner_) {
        Log::Info("Destroying banner view.");
        banner_->Destroy();
        banner_.reset();
    }
    if (!network) {
        return;
    }
    // Every screen keeps one strip free for the banner, at the bottom edge: a banner asked
    // for at the top (the slot lobby's, on the way into a machine) would cover the
    // machines' home buttons and credit there, so it takes the bottom strip as well.
    if (position == BannerPosition::Top) {
        Log::Info("The banner keeps to its strip at the bottom edge.");
    }
    banner_ = network->CreateBanner(bannerAdUnitId, AdPlace::Bottom);
    banner_->loadFailed = [](const AdError& e) {
        Log::Error("Banner view failed to load an ad with error : {}", e.text());
    };
    bannerShown_ = true; // a new banner shows once loaded
    PlaceBanner();
}

bool AdManager::BannerHasRoomIn(const std::string& sceneName) {
    static const char* const kNoRoom[] = {
        "SlotGame",   "scene",                    // the kit's machine: its control bar
        "Bella Mini", "Alice",    "BellNAntonie", // the card games: timer and hint
        "Pinata",                                 // the taps left
        "Balloon",    "MainMenu", "Game",         // the arcade
    };
    for (const char* name : kNoRoom) {
        if (sceneName == name) {
            return false;
        }
    }
    return true;
}

void AdManager::PlaceBanner(bool asked) {
    if (!banner_) {
        return;
    }
    const bool show =
        bannerWanted_ && BannerHasRoomIn(Scenes::Active().name) && !RoundInPlay::Any();
    if (show == bannerShown_ && !asked) {
        return;
    }
    bannerShown_ = show;
    if (show) {
        banner_->Show();
    } else {
        banner_->Hide();
    }
}

void AdManager::LoadBannerAd() {
    if (!banner_) {
        return;
    }
    Log::Info("Loading banner ad.");
    banner_->Load();
}

void AdManager::ShowBannerAd() {
    bannerWanted_ = true;
    PlaceBanner(true);
}

void AdManager::HideBannerAd() {
    bannerWanted_ = false;
    PlaceBanner(true);
}

// --- interstitial ------------------------------------------------------------------------

bool AdManager::interstitialReady() const {
    return interstitial_ && interstitial_->CanShowAd();
}

void AdManager::ShowInterstitialAd() {
    // The limit itself is excluded: at exactly 40 the request is dropped. As timer starts at 0,
    // this also blocks the opening 40 s of a run.
    if (timer <= kInterstitialGap) {
        return;
    }
    if (interstitialReady()) {
        timer = 0;
        Log::Info("Showing interstitial ad.");
        interstitial_->Show();
        return;
    }
    Log::Error("Interstitial ad is not ready yet.");
    LoadInterstitialAd();
    // Starting again from 30 keeps repeated requests from restarting the load: one made 5 s later
    // sees 35 and is dropped above, while one just over 10 s later passes.
    timer = kInterstitialRetryAt;
}

void AdManager::LoadInterstitialAd() {
    FullScreenAdHooks hooks;
    hooks.loaded = [this](const std::shared_ptr<FullScreenAd>& ad) { interstitial_ = ad; };
    hooks.closed = [this] { LoadInterstitialAd(); };
    hooks.failedToOpen = [this](const AdError&) { LoadInterstitialAd(); };
    LoadFullScreenAd(*this, network, AdFormat::Interstitial, interstitialAdUnitId, interstitial_,
                     std::move(hooks));
}

// --- rewarded ----------------------------------------------------------------------------

bool AdManager::rewardedReady() const {
    return rewarded_ && rewarded_->CanShowAd();
}

void AdManager::ShowRewardedAd() {
    if (!rewardedReady()) {
        // Nothing is watched, so no reward follows: a slot-unlock request ends here.
        slot1Unlock = 0;
        return;
    }
    // Set before Show, so a reward reported during that call already counts as owed.
    rewardOwed_ = true;
    rewarded_->Show(Alive(this, [this](const AdReward& reward) { GrantReward(reward); }));
}

void AdManager::GrantReward(const AdReward& reward) {
    if (!rewardOwed_) {
        return; // this showing has paid already
    }
    // Cleared before paying, so a repeated event arriving while the payment is still being handled
    // returns at the check above.
    rewardOwed_ = false;
    if (slot1Unlock == 1) {
        // The request is used up before the listeners run, so a later rewarded ad pays credit
        // unless the unlock is requested again.
        slot1Unlock = 0;
        // Stored here, so the unlock holds even when no lobby is open to hear it.
        saved::Set(saved::lock, 1, 1);
        slot1Unlocked.Invoke();
    } else {
        saved::AddTo(saved::Credit, saved::Credit.rewardedAd, kRewardCredit);
        Scenes::Load(Scenes::Active().name);
    }
    Log::Info("Rewarded ad rewarded the user. Type: {}, amount: {}.", reward.type, reward.amount);
}

void AdManager::LoadRewardedAd() {
    FullScreenAdHooks hooks;
    hooks.loaded = [this](const std::shared_ptr<FullScreenAd>& ad) { rewarded_ = ad; };
    hooks.closed = [this] {
        // Closed before the end: no reward, so the unlock request ends too.
        if (rewardOwed_) {
            rewardOwed_ = false;
            slot1Unlock = 0;
        }
        LoadRewardedAd();
    };
    hooks.failedToOpen = [this](const AdError&) {
        rewardOwed_ = false;
        slot1Unlock = 0;
        LoadRewardedAd();
    };
    LoadFullScreenAd(*this, network, AdFormat::Rewarded, rewardedAdUnitId, rewarded_,
                     std::move(hooks));
}

} // namespace gild
