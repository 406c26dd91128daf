#pragma once
// HouseAdNetwork: the game's own advertising network. Its ads are "house ads": promotions
// of the game's own areas, drawn in the game's look from art under assets/economy/.
//
//   - a banner is a strip at the top or bottom edge; tapping it opens the area it shows;
//   - an interstitial or app-open ad covers the screen; its close button appears after
//     `closeAfter` seconds; its "Play now" button opens the area;
//   - a rewarded ad counts down `rewardSeconds` and grants its reward only when the count
//     reaches zero; closing it earlier grants nothing.
//
// Every load waits `latency` seconds of real time, then fails with probability `fail`
// ("code 0: Network error."), else has no ad with probability 1 - `fill`
// ("code 3: No fill."), else gives the next promotion in turn. The draws come from the
// network's own generator (`seed`), so the game's random numbers do not change with ads.
//
// The network's pictures live on persistent canvases: "HouseAds" for the full-screen ads
// (above every other canvas) and "HouseBanners" for the banner; all its events run in the
// frame hook of "HouseAds", on the main thread.

#include "platform/AdNetwork.h"

#include <memory>
#include <random>
#include <vector>

namespace gild {

class Node;

/// One promotion: a picture and the texts drawn over it, and the area it opens.
struct HouseAdCreative {
    std::string art;      ///< full-screen picture, "economy/ad_casino" (1280x720 art)
    std::string banner;   ///< banner picture, "economy/banner_casino" (480x64 art)
    std::string headline; ///< big gold line ("The Casino Is Open")
    std::string line;     ///< one sentence under it
    int scene = -1;       ///< build index the ad opens when tapped (-1: none)
};

struct HouseAdDef {
    double fill = 1.0;        ///< 0..1: share of requests that get an ad
    double fail = 0.0;        ///< 0..1: share of requests that fail with a network error
    double latency = 0.5;     ///< seconds from a request to its answer (≥ 0)
    double closeAfter = 3.0;  ///< seconds before a full-screen ad can be closed
    double rewardSeconds = 5; ///< length of a rewarded ad's countdown
    double rewardAmount = 1;  ///< what the reward says it is worth ("Reward", 1)
    uint32_t seed = 1;
    std::vector<HouseAdCreative> creatives; ///< shown in turn; at least one for any fill
};

class HouseAdNetwork : public AdNetwork {
public:
    explicit HouseAdNetwork(HouseAdDef def);
    ~HouseAdNetwork() override;

    void Initialize(std::function<void()> done) override;
    std::unique_ptr<BannerView> CreateBanner(const std::string& unit, AdPlace place) override;
    void Load(AdFormat format, const std::string& unit, AdLoadDone done) override;

    const HouseAdDef& def() const { return def_; }
    /// Requests answered so far (loads of every format, banners included).
    int requests() const { return requests_; }

    /// Runs `fn` after `seconds` of real time, in the host's frame hook.
    void After(double seconds, std::function<void()> fn);
    /// The node the full-screen ads draw under (created on first use; persistent).
    Node* Host();
    /// The node banners draw under: a canvas below the full-screen ads (and below the
    /// game's own pop-ups over the scenes), so an ad or a dialog covers the banner.
    Node* BannerHost();

    /// The outcome of one request: nullptr for an ad, else the error.
    std::unique_ptr<AdError> Draw();
    /// The promotion for the next ad, in turn.
    const HouseAdCreative& NextCreative();

private:
    HouseAdDef def_;
    std::mt19937 rng_;
    size_t nextCreative_ = 0;
    int requests_ = 0;
    Node* host_ = nullptr;
    std::weak_ptr<const void> hostLife_;
    Node* bannerHost_ = nullptr;
    std::weak_ptr<const void> bannerHostLife_;
};

} // namespace gild
