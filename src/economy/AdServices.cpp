/*
 * Assembles the advertising, review, analytics and notification objects in two steps, one for the
 * launch scene and one for the home scene. The launch step first fills the global network and
 * review slots where they are empty, then creates the nodes, configuring the ad managers from the
 * current ServiceSettings. The home step adds the rating component that AdManager looks up once a
 * scene has loaded.
 */
#include "economy/AdServices.h"

#include "economy/AdManager.h"
#include "economy/AnalyticsStarter.h"
#include "economy/AppOpenAdManager.h"
#include "economy/NotificationManager.h"
#include "economy/NotificationToast.h"
#include "economy/RateApp.h"
#include "economy/ServiceSettings.h"
#include "engine/Engine.h"
#include "engine/ui/UiBuild.h"
#include "platform/HouseAdNetwork.h"
#include "platform/HouseReviewService.h"

#include <memory>

namespace gild {
namespace {

// These own the services whose raw pointers go to Install, so neither may be reset while its
// service is still installed.
std::unique_ptr<HouseAdNetwork> gHouseAds;
std::unique_ptr<HouseReviewService> gReview;

// What the house ads promote: the game's own areas, each with its picture and the scene
// it opens. Areas not in the game yet are left out.
std::vector<HouseAdCreative> Promotions(Engine& engine) {
    const std::vector<HouseAdCreative> all = {
        {"economy/ad_casino", "economy/banner_casino", "The Casino Is Open",
         "Colour wheel, coin flip, dice and the lucky spinner. Bet your gold at four tables!", 7},
        {"economy/ad_slots", "economy/banner_slots", "Spin the Slot Lobby",
         "Seven themed machines, bonus rounds and free spins are waiting for you.", 6},
        {"economy/ad_wheel", "economy/banner_wheel", "A Free Spin Awaits",
         "The fortune wheel pays credit every five minutes. Come and turn it!", 10},
        {"economy/ad_town", "economy/banner_town", "Build Your Gold Town",
         "Raise buildings that earn credit every second, even while you are away.", 8},
    };
    std::vector<HouseAdCreative> out;
    for (const HouseAdCreative& c : all) {
        // With only scenes 6 and 7 registered, two of the four creatives remain, in table order;
        // with none registered the list is empty.
        if (engine.registry().ByIndex(c.scene)) {
            out.push_back(c);
        }
    }
    return out;
}

void InstallHouseServices(Engine& engine) {
    const ServiceSettings& s = ServiceSettings::Current();
    // The two slots are checked separately, so a test can supply its own network and still get the
    // house review service. Promotions are picked once, at this point, so scenes registered later
    // are not among them.
    if (!AdNetwork::Current()) {
        HouseAdDef def;
        def.fill = s.fill;
        def.fail = s.fail;
        def.latency = s.latency;
        def.closeAfter = s.closeAfter;
        def.rewardSeconds = s.rewardSeconds;
        def.creatives = Promotions(engine);
        gHouseAds = std::make_unique<HouseAdNetwork>(std::move(def));
        AdNetwork::Install(gHouseAds.get());
    }
    if (!ReviewService::Current()) {
        gReview = std::make_unique<HouseReviewService>();
        ReviewService::Install(gReview.get());
    }
}

} // namespace

HouseAdNetwork* HouseAds() {
    // Another installed network fails the comparison and gives nullptr. Before any install both
    // sides are null, which gives nullptr too.
    return AdNetwork::Current() == gHouseAds.get() ? gHouseAds.get() : nullptr;
}

void BuildAdServices(Engine& engine) {
    InstallHouseServices(engine);
    const ServiceSettings& s = ServiceSettings::Current();
    // The app-open service first: it starts the network the other ads load from.
    Node* open = engine.CreateNode("AppOpenAdManager");
    open->AddWith<AppOpenAdManager>([&](AppOpenAdManager& m) {
        // This manager receives one id, already chosen between test and production.
        m.adUnitId = s.useTestAds ? s.testAppOpenAdUnitId : s.appOpenAdUnitId;
    });
    Node* ads = engine.CreateNode("AdManager");
    ads->AddWith<AdManager>([&](AdManager& m) {
        // Both sets of ids are passed because InitializeAds makes the choice. It runs from OnWake,
        // so the ids must be set before the component wakes.
        m.bannerAdUnitId = s.bannerAdUnitId;
        m.interstitialAdUnitId = s.interstitialAdUnitId;
        m.rewardedAdUnitId = s.rewardedAdUnitId;
        m.testBannerAdUnitId = s.testBannerAdUnitId;
        m.testInterstitialAdUnitId = s.testInterstitialAdUnitId;
        m.testRewardedAdUnitId = s.testRewardedAdUnitId;
        m.useTestAds = s.useTestAds;
    });
    engine.CreateNode("Analytics")->Add<AnalyticsStarter>();
    // Above the scenes and the rating dialog, below the ads.
    Node* toasts = ui::Canvas(engine, "Toasts", 995);
    toasts->Add<NotificationToast>();
}

void BuildHomeServices(Engine& engine) {
    engine.CreateNode("RateApp")->Add<RateApp>();
    engine.CreateNode("NotificationManager")->Add<NotificationManager>();
}

} // namespace gild
