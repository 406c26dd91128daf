#pragma once
// AdNetwork: the advertising SDK the game's ad services talk to — banners, interstitials,
// rewarded ads and app-open ads, loaded for an ad unit and shown on request.
//
//   network.Load(AdFormat::Interstitial, unit, [](std::shared_ptr<FullScreenAd> ad,
//                                                 const AdError* error) { ... });
//   if (ad && ad->CanShowAd()) ad->Show();
//
// Contract of every implementation:
//   - every callback and event runs on the main thread, between frames (in a behaviour's
//     hooks or delayed calls), never inside the call that asked for it;
//   - a load completes exactly once, with an ad or with an error;
//   - a full-screen ad shows at most once; after it is shown `CanShowAd()` is false;
//   - `Destroy()` stops every later event of that ad and takes it off the screen.
//
// The game's network is HouseAdNetwork (promotions of the game's own areas); tests put a
// scripted double in its place with Install().

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace gild {

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };
enum class AdPlace { Top, Bottom };

/// Why an ad did not load or open. Code 3 is "no fill" (the network had no ad to give).
struct AdError {
    int code = 0;
    std::string message;
    /// "code 3: No fill." — the text the game logs.
    std::string text() const;
};

/// What a rewarded ad grants when watched to the end.
struct AdReward {
    std::string type;
    double amount = 0;
};

/// The events of a full-screen ad, set by the game after the ad loaded. Unset ones are
/// skipped.
struct FullScreenAdEvents {
    std::function<void(int64_t valueMicros, const std::string& currency)> paid;
    std::function<void()> impression;
    std::function<void()> clicked;
    std::function<void()> opened;
    std::function<void()> closed;
    std::function<void(const AdError&)> failedToOpen;
};

/// An interstitial, rewarded or app-open ad that has loaded.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    virtual AdFormat format() const = 0;
    /// True while the ad is loaded, not yet shown and not destroyed.
    virtual bool CanShowAd() const = 0;
    /// Shows the ad over everything. For a rewarded ad `onReward` runs once, when the ad
    /// was watched to the end; other formats never call it.
    virtual void Show(std::function<void(const AdReward&)> onReward = {}) = 0;
    /// Takes the ad off the screen if it shows, and ends all its events.
    virtual void Destroy() = 0;
    /// A one-line description of where the ad came from, for the log.
    virtual std::string ResponseInfo() const = 0;

    FullScreenAdEvents events;
};

/// A banner: a strip at the top or the bottom of the screen.
class BannerView {
public:
    virtual ~BannerView() = default;
    /// Loads (again) with a fresh request; a banner that is not hidden shows once loaded.
    virtual void Load() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    /// Takes the banner off the screen for good.
    virtual void Destroy() = 0;

    std::function<void()> loaded;
    std::function<void(const AdError&)> loadFailed;
    std::function<void()> clicked;
};

using AdLoadDone = std::function<void(std::shared_ptr<FullScreenAd> ad, const AdError* error)>;

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    /// Starts the network; `done` runs once it is ready (on the main thread).
    virtual void Initialize(std::function<void()> done) = 0;
    /// A standard-size banner for `unit` at the top or bottom; nothing shows until it loaded.
    virtual std::unique_ptr<BannerView> CreateBanner(const std::string& unit, AdPlace place) = 0;
    /// Loads a full-screen ad of `format` (not Banner) for `unit` with a fresh request.
    virtual void Load(AdFormat format, const std::string& unit, AdLoadDone done) = 0;

    /// The network of the run, or nullptr before one was installed.
    static AdNetwork* Current();
    /// Makes `network` (not owned; may be nullptr) the network of the run.
    static void Install(AdNetwork* network);
};

} // namespace gild
