/*
 * Keeps one app-open ad in hand and moves it through load, show, dismissal and reload. OnWake
 * claims the shared Instance and initializes the network, whose callback makes the first LoadAd
 * call; from then on the hooks set in LoadAd keep the cycle going. ShowAppOpenAd uses the held ad
 * only while its age and the once-a-run flag allow.
 */
#include "economy/AppOpenAdManager.h"

#include "economy/FullScreenAdLoader.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/Signal.h"
#include "platform/AdNetwork.h"

namespace gild {

AppOpenAdManager* AppOpenAdManager::Instance = nullptr;

void AppOpenAdManager::OnWake() {
    if (Instance && Instance != this) {
        duplicate_ = true;
        node().Destroy();
        return;
    }
    Instance = this;
    node().Persist();
    if (!network) {
        network = AdNetwork::Current();
    }
    if (!network) {
        return;
    }
    // The network may answer after this component is gone, so the life token is checked before it
    // is used.
    network->Initialize([life = LifeTokenOf(*this), this] {
        if (!life.expired()) {
            LoadAd();
        }
    });
}

void AppOpenAdManager::OnDestroy() {
    if (Instance != this) {
        return;
    }
    if (ad_) {
        ad_->Destroy();
    }
    Instance = nullptr;
}

bool AppOpenAdManager::IsAdAvailable() const {
    return ad_ && loadTime && GameClock::Now() - *loadTime < kAdLifetime;
}

void AppOpenAdManager::LoadAd() {
    FullScreenAdHooks hooks;
    hooks.loaded = [this](const std::shared_ptr<FullScreenAd>& ad) {
        ad_ = ad;
        loadTime = GameClock::Now();
    };
    hooks.loadFailed = [this] { CallLater(&AppOpenAdManager::LoadAd, kRetrySeconds); };
    hooks.opened = [this] { isShowingAd = true; };
    // A failed opening takes the same path as a dismissal, so either one starts the next load.
    auto dismissed = [this] {
        Log::Info("AppOpenAd dismissed.");
        isShowingAd = false;
        LoadAd();
    };
    hooks.closed = dismissed;
    hooks.failedToOpen = [dismissed](const AdError&) { dismissed(); };
    LoadFullScreenAd(*this, network, AdFormat::AppOpen, adUnitId, ad_, std::move(hooks));
}

void AppOpenAdManager::ShowAppOpenAd() {
    if (!IsAdAvailable() || adShownThisSession) {
        Log::Error("App open ad is not ready yet, expired, or already shown this session.");
        return;
    }
    Log::Info("Showing app open ad.");
    // Outside the home scene the request is dropped with the flag still false, which leaves the
    // run's one showing for later.
    if (Scenes::Active().index == kHomeScene) {
        ad_->Show();
        adShownThisSession = true;
    }
}

} // namespace gild
