#pragma once
// FullScreenAdLoader: the one way the advertising services (AdManager's interstitial and
// rewarded ad, AppOpenAdManager's app-open ad) load a full-screen ad: the held ad is
// destroyed, the network asked, every answer and event logged under the format's name
// ("Interstitial ad failed to load an ad with error: code 3: No fill."), and the events
// handed to the service's hooks for as long as the service lives.

#include "platform/AdNetwork.h"

#include <functional>
#include <memory>
#include <string>

namespace gild {

class Behaviour;

/// What a service does with the answers and events of one format's ads. Empty hooks are
/// left out; every event is logged either way.
struct FullScreenAdHooks {
    std::function<void(const std::shared_ptr<FullScreenAd>&)> loaded;
    std::function<void()> loadFailed;
    std::function<void()> opened;
    std::function<void()> closed;
    std::function<void(const AdError&)> failedToOpen;
};

/// The name a format's log lines use: "Interstitial ad", "Rewarded ad", "App open ad".
std::string AdName(AdFormat format);

/// Destroys `held` and loads a new ad of `format` for `unit` into it; the hooks run only
/// while `owner` lives. Nothing is loaded without a network.
void LoadFullScreenAd(const Behaviour& owner, AdNetwork* network, AdFormat format,
                      const std::string& unit, std::shared_ptr<FullScreenAd>& held,
                      FullScreenAdHooks hooks);

} // namespace gild
