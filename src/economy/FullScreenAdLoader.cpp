/*
 * Replaces a full-screen ad and wires the new one's events to the service that asked for it.
 * LoadFullScreenAd clears the caller's ad and sends the request with a callback, which either
 * reports a failure or attaches the event handlers and passes the ad on through the loaded hook.
 * An answer or event can come after the owner is gone, so the owner's life token is tested before
 * a hook runs.
 */
#include "economy/FullScreenAdLoader.h"

#include "engine/Behaviour.h"
#include "engine/Log.h"
#include "engine/Signal.h"

#include <cctype>

namespace gild {

std::string AdName(AdFormat format) {
    switch (format) {
    case AdFormat::Interstitial:
        return "Interstitial ad";
    case AdFormat::Rewarded:
        return "Rewarded ad";
    case AdFormat::AppOpen:
        return "App open ad";
    case AdFormat::Banner:
        return "Banner ad";
    }
    return "Ad";
}

void LoadFullScreenAd(const Behaviour& owner, AdNetwork* network, AdFormat format,
                      const std::string& unit, std::shared_ptr<FullScreenAd>& held,
                      FullScreenAdHooks hooks) {
    // The old ad goes before the network check, so without a network `held` still ends up empty.
    // It is not filled again here: the loaded hook has to store the new ad.
    if (held) {
        held->Destroy();
        held.reset();
    }
    if (!network) {
        return;
    }
    const std::string name = AdName(format);
    std::string lower = name;
    lower[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(lower[0])));
    Log::Info("Loading the {}.", lower);
    auto life = LifeTokenOf(owner);
    network->Load(
        format, unit,
        [life, name, hooks = std::move(hooks)](std::shared_ptr<FullScreenAd> ad,
                                               const AdError* error) {
            if (life.expired()) {
                return;
            }
            // An answer without an ad counts as a failure even when no error came with it.
            if (error || !ad) {
                Log::Error("{} failed to load an ad with error: {}", name,
                           error ? error->text() : std::string("no ad"));
                if (hooks.loadFailed)
                    hooks.loadFailed();
                return;
            }
            Log::Info("{} loaded with response: {}", name, ad->ResponseInfo());
            // Each event is logged, then handed on while the service lives.
            auto alive = [life](const std::function<void()>& fn) {
                return [life, fn] {
                    if (!life.expired() && fn)
                        fn();
                };
            };
            // The handlers capture the name, token and hooks but not the ad, so the ad does not
            // keep itself alive through its own events.
            FullScreenAdEvents& ev = ad->events;
            ev.paid = [name](int64_t value, const std::string& currency) {
                Log::Info("{} paid {} {}.", name, value, currency);
            };
            ev.impression = [name] { Log::Info("{} recorded an impression.", name); };
            ev.clicked = [name] { Log::Info("{} was clicked.", name); };
            auto opened = alive(hooks.opened);
            ev.opened = [name, opened] {
                Log::Info("{} full screen content opened.", name);
                opened();
            };
            auto closed = alive(hooks.closed);
            ev.closed = [name, closed] {
                Log::Info("{} full screen content closed.", name);
                closed();
            };
            ev.failedToOpen = [life, name, failed = hooks.failedToOpen](const AdError& e) {
                Log::Error("{} failed to open full screen content with error: {}", name, e.text());
                if (!life.expired() && failed)
                    failed(e);
            };
            // Runs last, so a hook that shows the ad at once finds its event handlers in place.
            if (hooks.loaded)
                hooks.loaded(ad);
        });
}

} // namespace gild
