/*
 * Runs a load, show and reload cycle around one held ad. OnWake claims the shared instance and
 * initialises the network, whose callback makes the first load; an ad that closes or fails to open
 * leads back to LoadAd for the next one. The callbacks that touch the manager carry a life token
 * and test it first, because the network can answer after the manager is gone.
 */
#include "economy/AppOpenAdManager.h"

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
    network->Initialize([life = LifeTokenOf(*this), this] {
        if (!life.expired()) {
            LoadAd();
        }
    });
}

void AppOpenAdManager::OnDestroy() {
    // A duplicate that destroyed itself also ends up here. Without this test it would clear the
    // Instance that belongs to the first manager.
    if (Instance != this) {
        return;
    }
    if (ad_) {
        ad_->Destroy();
    }
    Instance = nullptr;
}

bool AppOpenAdManager::IsAdAvailable() const {
    // The limit is strict: an ad loaded 3 h 59 min ago is available, one loaded exactly 4 hours
    // ago is not.
    return ad_ && loadTime && GameClock::Now() - *loadTime < kAdLifetime;
}

void AppOpenAdManager::LoadAd() {
    // The old ad goes before the request is sent, so until the answer arrives nothing is held and
    // IsAdAvailable is false.
    if (ad_) {
        ad_->Destroy();
        ad_.reset();
    }
    if (!network) {
        return;
    }
    Log::Info("Loading the app open ad.");
    network->Load(
        AdFormat::AppOpen, adUnitId,
        [life = LifeTokenOf(*this), this](std::shared_ptr<FullScreenAd> ad, const AdError* error) {
            if (life.expired()) {
                return;
            }
            if (error || !ad) {
                Log::Error("App open ad failed to load an ad with error: {}",
                           error ? error->text() : std::string("no ad"));
                CallLater(&AppOpenAdManager::LoadAd, kRetrySeconds);
                return;
            }
            Log::Info("App open ad loaded with response: {}", ad->ResponseInfo());
            // The ad and its load time are set together, and only on success, since IsAdAvailable
            // needs both. The event handlers below capture the life token and not the ad, so the
            // ad does not keep itself alive through its own events.
            ad_ = ad;
            loadTime = GameClock::Now();
            FullScreenAdEvents& ev = ad->events;
            ev.paid = [](int64_t value, const std::string& currency) {
                Log::Info("App open ad paid {} {}.", value, currency);
            };
            ev.impression = [] { Log::Info("App open ad recorded an impression."); };
            ev.clicked = [] { Log::Info("App open ad was clicked."); };
            auto dismissed = [life, this] {
                if (life.expired()) {
                    return;
                }
                Log::Info("AppOpenAd dismissed.");
                isShowingAd = false;
                LoadAd();
            };
            ev.opened = [life, this] {
                if (!life.expired()) {
                    Log::Info("App open ad full screen content opened.");
                    isShowingAd = true;
                }
            };
            ev.closed = [dismissed] {
                Log::Info("App open ad full screen content closed.");
                dismissed();
            };
            ev.failedToOpen = [dismissed](const AdError& e) {
                Log::Error("App open ad failed to open full screen content with "
                           "error: {}",
                           e.text());
                dismissed();
            };
        });
}

void AppOpenAdManager::ShowAppOpenAd() {
    if (!IsAdAvailable() || adShownThisSession) {
        Log::Error("App open ad is not ready yet, expired, or already shown this session.");
        return;
    }
    Log::Info("Showing app open ad.");
    // In another scene nothing is shown and the session flag stays false, so a later request from
    // the home scene can still show the held ad.
    if (Scenes::Active().index == kHomeScene) {
        ad_->Show();
        adShownThisSession = true;
    }
}

} // namespace gild
