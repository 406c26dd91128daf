#pragma once
// AppOpenAdManager: the persistent app-open ad service. It starts the advertising network,
// keeps one app-open ad loaded (retrying a failed load every 10 s, without limit) and
// shows it at most once a run, only on the home scene (build index 1).
//
// Show requests come from AdManager: 5 s after its first frame when "first_play" is 1,
// and whenever the game window regains focus after losing it. An ad is available while
// one is held and it loaded less than 4 hours ago (GameClock).
//
// Lifecycle: the first one to wake becomes `Instance` and persistent; a later copy
// destroys itself at once.

#include "engine/Behaviour.h"
#include "shell/DateText.h"

#include <memory>
#include <optional>
#include <string>

namespace gild {

class AdNetwork;
class FullScreenAd;

class AppOpenAdManager : public Behaviour {
public:
    static AppOpenAdManager* Instance;

    static constexpr float kRetrySeconds = 10;
    static constexpr std::chrono::hours kAdLifetime{4};
    /// The home scene, the only scene that shows the app-open ad.
    static constexpr int kHomeScene = 1;

    /// The app-open ad unit (a setting).
    std::string adUnitId;
    /// The network to load from; nullptr: AdNetwork::Current() at wake-up.
    AdNetwork* network = nullptr;

    bool isShowingAd = false;
    /// When the held ad loaded (the game clock's time; none before the first load).
    std::optional<LocalTime> loadTime;
    /// True once an app-open ad showed in this run; never false again within the run.
    bool adShownThisSession = false;

    /// Shows the app-open ad when one is available, not yet shown this run, and the
    /// home scene is open.
    void ShowAppOpenAd();
    /// Loads a new app-open ad, destroying the held one.
    void LoadAd();
    /// An ad is held and younger than 4 hours.
    bool IsAdAvailable() const;

    void OnWake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<FullScreenAd> ad_;
    bool duplicate_ = false;
};

} // namespace gild
