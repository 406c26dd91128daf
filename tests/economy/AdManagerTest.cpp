// The advertising services against a scripted network: the interstitial's 40 s gate and
// its load rules, the rewarded ad's grant, the app-open ad once per run, the banner's
// refresh, the way home through LoadScene.

#include "economy/AdFixture.h"
#include "economy/LoadScene.h"
#include "engine/RoundInPlay.h"
#include "engine/Scenes.h"
#include "shell/SavedKeys.h"

#include <optional>

namespace gild::test {
namespace {

using F = AdFormat;

// Adds nothing to AdFixture. The parameterised RewardedTest derives from it, so both groups share
// one start-up, scripted network and clock.
class AdManagerTest : public AdFixture {};

TEST_F(AdManagerTest, InitialisationAsksForEveryAdWithTheTestUnits) {
    StartRun();
    ASSERT_EQ(net.banners.size(), 1u);
    EXPECT_EQ(net.banners[0]->place, AdPlace::Bottom);
    EXPECT_EQ(net.banners[0]->loads, 1);
    // StartRun answers no load, so the start-up requests are all still listed here. A second
    // request for one format would make the count 4 and end the test.
    ASSERT_EQ(net.requests.size(), 3u); // interstitial, rewarded, app-open
    const ServiceSettings& s = ServiceSettings::Current();
    for (const auto& r : net.requests) {
        // A format that is neither interstitial nor rewarded is taken to be the app-open ad.
        const std::string want = r.format == F::Interstitial ? s.testInterstitialAdUnitId
                                 : r.format == F::Rewarded   ? s.testRewardedAdUnitId
                                                             : s.testAppOpenAdUnitId;
        EXPECT_EQ(r.unit, want);
    }
}

TEST_F(AdManagerTest, InterstitialGateOfFortySeconds) {
    StartRun();
    auto first = net.Fill(F::Interstitial);
    // The ad is followed as a pointer below, so a missing request has to stop the test here.
    ASSERT_TRUE(first);
    // Inside the first 40 s of a run nothing is shown, whatever is loaded.
    ads->timer = 40.0f;
    // The ad is loaded, so the gate alone holds it back. The timer at exactly 40 is still closed:
    // it has to be past 40.
    ads->ShowInterstitialAd();
    EXPECT_FALSE(first->shown);
    // At 45 s it shows and the gate starts over: 20 s later a request is ignored.
    ads->timer = 45.0f;
    ads->ShowInterstitialAd();
    EXPECT_TRUE(first->shown);
    EXPECT_EQ(ads->timer, 0.0f);
    first->Close();
    EXPECT_EQ(Logged("Interstitial ad full screen content closed."), 1);
    EXPECT_EQ(net.Open(F::Interstitial), 1) << "closing loads the next one, once";
    auto second = net.Fill(F::Interstitial);
    // The second ad is filled first, so it is ready, and the timer at 20 is the one thing that can
    // stop it.
    ads->timer = 20.0f;
    ads->ShowInterstitialAd();
    EXPECT_FALSE(second->shown);
    // Fill answered the pending request, so zero means the gated call did not ask for another load
    // either.
    EXPECT_EQ(net.Open(F::Interstitial), 0);
}

TEST_F(AdManagerTest, InterstitialNotReadyStartsALoadAndOpensTheGateTenSecondsLater) {
    StartRun();
    // The start-up load ends in an error, which leaves the service with no interstitial and no
    // request pending.
    ASSERT_TRUE(net.Fail(F::Interstitial, {3, "No fill."}));
    EXPECT_EQ(Logged("Interstitial ad failed to load an ad with error: code 3: No fill.",
                     LogLevel::Error),
              1);
    EXPECT_EQ(net.Open(F::Interstitial), 0) << "a failed load is not retried by itself";
    // Just past the gate, so the call gets as far as finding that no ad is loaded.
    ads->timer = 41.0f;
    ads->ShowInterstitialAd();
    EXPECT_EQ(Logged("Interstitial ad is not ready yet.", LogLevel::Error), 1);
    // The timer is set back to 30 rather than 0, so the player waits 40 - 30 = 10 s for the next
    // chance and not the full gate.
    EXPECT_EQ(ads->timer, 30.0f);
    EXPECT_EQ(net.Open(F::Interstitial), 1);
    auto ad = net.Fill(F::Interstitial);
    // The timer goes from 30 to 40.25. A wait of 10 s flat would end on 40, which the gate still
    // refuses.
    Skip(10.25); // 10 s of play: the gate is past 40 s again
    ads->ShowInterstitialAd();
    EXPECT_TRUE(ad->shown);
}

TEST_F(AdManagerTest, InterstitialThatFailsToOpenLoadsTheNextOnce) {
    StartRun();
    auto ad = net.Fill(F::Interstitial);
    ads->timer = 50.0f;
    ads->ShowInterstitialAd();
    // The ad was loaded and asked to show, but the network reports that it could not open, so no
    // close event follows to start the next load.
    ad->FailToOpen();
    EXPECT_EQ(
        Logged("Interstitial ad failed to open full screen content with error: ", LogLevel::Error),
        1);
    EXPECT_TRUE(ad->destroyed);
    // The failure path has to ask for the next ad itself. Two open requests here would mean that
    // it was done twice.
    EXPECT_EQ(net.Open(F::Interstitial), 1);
}

// --- rewarded --------------------------------------------------------------------------

struct RewardCase {
    const char* name;
    // Copied to the service before the ad is shown: 1 asks for the slot unlock in place of the
    // credit, 0 for the credit.
    int slot1Unlock;
    bool watched;     // the test rewards before closing
    bool doubleEvent; // the network reports the reward twice
    int credit;       // "Credit" afterwards
    int lock1;        // "lock1" afterwards
    int unlockHeard;  // slot1Unlocked signals
};

class RewardedTest : public AdManagerTest, public ::testing::WithParamInterface<RewardCase> {};

// Each case shows one ad, ends it as its row says, and checks the stored credit and lock and the
// signal. A second, plain ad then proves that nothing of the first request is left.
TEST_P(RewardedTest, GrantsOncePerWatchedAd) {
    const RewardCase c = GetParam();
    StartRun();
    // Long enough for the launch scene to hand over to home, which has index 1.
    Skip(3.5); // home
    ASSERT_EQ(Scenes::Active().index, 1);
    int heard = 0;
    ads->slot1Unlocked.AddListener([&heard] { ++heard; });
    auto ad = net.Fill(F::Rewarded);
    ads->slot1Unlock = c.slot1Unlock;
    ads->ShowRewardedAd();
    ASSERT_TRUE(ad->shown);
    if (c.watched) {
        ad->Reward();
        // Networks may report one reward twice. The second report must add nothing, and the single
        // log line checked below shows that it is dropped.
        if (c.doubleEvent)
            ad->Reward();
    }
    ad->Close();
    RunFrames(2);
    EXPECT_EQ(saved::Get(saved::Credit, 0), c.credit);
    EXPECT_EQ(saved::Get(saved::lock, 1, 0), c.lock1);
    EXPECT_EQ(heard, c.unlockHeard);
    // Holds for the ads closed early as well: otherwise a later ad, watched for credit, would
    // unlock the slot.
    EXPECT_EQ(ads->slot1Unlock, 0) << "no unlock request outlives its ad";
    EXPECT_EQ(Logged("Rewarded ad rewarded the user."), c.watched ? 1 : 0);
    EXPECT_EQ(net.Open(F::Rewarded), 1) << "closing loads the next rewarded ad";

    // The next watched ad pays credit: an unlock request never lingers.
    auto next = net.Fill(F::Rewarded);
    ads->ShowRewardedAd();
    next->Reward();
    next->Close();
    RunFrames(2);
    // The "credit" rows reach 50000 plus one more reward. The unlock and closed-early rows had no
    // credit, so they end at a single reward.
    EXPECT_EQ(saved::Get(saved::Credit, 0), c.credit + AdManager::kRewardCredit);
}

// The "unlock" rows expect no credit and the "credit" rows no lock, so a grant that paid both
// would fail. The last field makes the row's name part of the test's name.
INSTANTIATE_TEST_SUITE_P(
    Paths, RewardedTest,
    ::testing::Values(RewardCase{"credit", 0, true, false, 50000, 0, 0},
                      RewardCase{"credit_double_event", 0, true, true, 50000, 0, 0},
                      RewardCase{"unlock", 1, true, false, 0, 1, 1},
                      RewardCase{"unlock_double_event", 1, true, true, 0, 1, 1},
                      RewardCase{"closed_early", 0, false, false, 0, 0, 0},
                      RewardCase{"unlock_closed_early", 1, false, false, 0, 0, 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(AdManagerTest, RewardedNotReadyDoesNothingAndEndsTheUnlockRequest) {
    StartRun();
    ads->slot1Unlock = 1;
    // The start-up request is still unanswered, so there is no ad to show, and the unlock request
    // must end with this call.
    ads->ShowRewardedAd(); // nothing loaded yet
    EXPECT_EQ(ads->slot1Unlock, 0);
    auto ad = net.Fill(F::Rewarded);
    ads->ShowRewardedAd();
    // This ad is watched after the failed attempt, so it has to pay credit and leave the lock at
    // 0.
    ad->Reward();
    EXPECT_EQ(saved::Get(saved::lock, 1, 0), 0);
    EXPECT_EQ(saved::Get(saved::Credit, 0), AdManager::kRewardCredit);
}

TEST_F(AdManagerTest, RewardReloadsTheActiveSceneByName) {
    StartRun();
    Skip(3.5);
    auto ad = net.Fill(F::Rewarded);
    // The pointer is kept for comparison and never followed, because its node goes away with the
    // old scene.
    Node* menuBefore = FindByName("MenuManager");
    ads->ShowRewardedAd();
    // The ad is not closed here: the reward by itself is enough to bring the reload.
    ad->Reward();
    RunFrames(1);
    EXPECT_EQ(Scenes::Active().index, 1);
    EXPECT_NE(FindByName("MenuManager"), menuBefore) << "the home scene was built again";
}

// --- app-open --------------------------------------------------------------------------

TEST_F(AdManagerTest, AppOpenShowsOncePerRunOnlyOnHome) {
    // Stored before StartRun, so the services find it from their first frame. It is the mark that
    // the first trip home leaves behind.
    Prefs::SetInt("first_play", 1);
    StartRun();
    auto ad = net.Fill(F::AppOpen);
    ASSERT_TRUE(ad);
    EXPECT_TRUE(open->IsAdAvailable());
    // 5 s after the service's first frame, in the home scene.
    Skip(5.25);
    ASSERT_EQ(Scenes::Active().index, 1);
    EXPECT_TRUE(ad->shown);
    EXPECT_TRUE(open->isShowingAd);
    EXPECT_TRUE(open->adShownThisSession);
    ad->Close();
    EXPECT_EQ(Logged("AppOpenAd dismissed."), 1);
    EXPECT_FALSE(open->isShowingAd);
    // A fresh ad is loaded after the close, so what blocks the next show is the once-per-run rule
    // and not a missing ad.
    auto again = net.Fill(F::AppOpen);
    // Leaving and coming back to the game: nothing more this run, and the log says why.
    engine().NotifyAppFocus(false);
    engine().NotifyAppFocus(true);
    EXPECT_FALSE(again->shown);
    EXPECT_EQ(Logged("App open ad is not ready yet, expired, or already shown this session.",
                     LogLevel::Error),
              1);
}

TEST_F(AdManagerTest, AppOpenOutsideHomeShowsNothingAndKeepsTheRunsChance) {
    StartRun();
    auto ad = net.Fill(F::AppOpen);
    // Back in focus while the launch scene shows.
    engine().NotifyAppFocus(false);
    engine().NotifyAppFocus(true);
    EXPECT_FALSE(ad->shown);
    EXPECT_FALSE(open->adShownThisSession);
    // Outside home the request is dropped without the "not ready" error, and the run's one showing
    // is not used up.
    EXPECT_EQ(Logged("App open ad is not ready yet", LogLevel::Error), 0);
    // Reaches home but stays short of the 5 s automatic show, so the return to focus below is what
    // shows the ad.
    Skip(3.5);
    engine().NotifyAppFocus(false);
    engine().NotifyAppFocus(true);
    EXPECT_TRUE(ad->shown);
}

TEST_F(AdManagerTest, AppOpenAdExpiresAfterFourHoursAndFailedLoadsRetryEveryTenSeconds) {
    StartRun();
    auto ad = net.Fill(F::AppOpen);
    // No frame runs between the fill and this step, so the ad's age is the four hours added here,
    // and that already counts as expired.
    GameClock::Advance(std::chrono::hours(4));
    EXPECT_FALSE(open->IsAdAvailable());
    // Loading again destroys the expired ad before the new request is answered.
    open->LoadAd();
    EXPECT_TRUE(ad->destroyed);
    ASSERT_TRUE(net.Fail(F::AppOpen));
    EXPECT_EQ(Logged("App open ad failed to load an ad with error: ", LogLevel::Error), 1);
    // 9.75 s is short of the retry. The next half second takes the wait to 10.25 s and past it.
    Skip(9.75);
    EXPECT_EQ(net.Open(F::AppOpen), 0);
    Skip(0.5);
    EXPECT_EQ(net.Open(F::AppOpen), 1) << "retried after 10 s";
    ASSERT_TRUE(net.Fail(F::AppOpen));
    Skip(10.25);
    EXPECT_EQ(net.Open(F::AppOpen), 1) << "and again, without limit";
}

// --- rating prompt ---------------------------------------------------------------------

// The prompt, due 50 s into the first run, reaches the player in a scene without a rating
// component of its own, and waits while a round is in play.
TEST_F(AdManagerTest, TheRatingPromptReachesAnySceneAndWaitsForTheRound) {
    StartRun();
    LoadScene("Casino"); // no rating component here
    RunFrames(2);
    auto shown = [&] {
        Node* n = FindByName("Rating/Dialog");
        // The dialog's node may not exist at all before the prompt is shown, so null also means
        // "not shown".
        return n && n->activeInHierarchy();
    };
    // A round is in play for as long as a RoundInPlay object lives. The optional lets the test
    // begin it with emplace and end it with reset.
    std::optional<RoundInPlay> round;
    round.emplace();
    Skip(52);
    // The saved mark is set when the prompt comes due, even though the dialog is still held back
    // by the round.
    EXPECT_EQ(saved::Get(saved::ratingshow, 0), 1) << "the prompt came due";
    EXPECT_FALSE(shown()) << "not during a round";
    round.reset();
    RunFrames(3);
    EXPECT_TRUE(shown()) << "once the round is settled, in this scene";
}

// --- banner ----------------------------------------------------------------------------

TEST_F(AdManagerTest, BannerReloadsEveryFortySecondsAndIsReplacedByCreate) {
    StartRun();
    ASSERT_EQ(net.banners.size(), 1u);
    // Just under the 40 s refresh, so a few frames carry the timer over it. The second load is the
    // refresh, after the one at start-up.
    ads->bannerRefreshTimer = 39.95f;
    RunFrames(4);
    EXPECT_EQ(net.banners[0]->loads, 2);
    EXPECT_LT(ads->bannerRefreshTimer, 1.0f);

    // Creating replaces: the old view is destroyed first, and the new one is not loaded until
    // LoadBannerAd is called.
    ads->CreateBannerView(BannerPosition::Top);
    EXPECT_TRUE(net.banners[0]->destroyed);
    EXPECT_EQ(Logged("Destroying banner view."), 1);
    ASSERT_EQ(net.banners.size(), 2u);
    EXPECT_EQ(net.banners[1]->place, AdPlace::Bottom)
        << "asked for at the top, the banner keeps the strip every screen leaves it";
    ads->LoadBannerAd();
    ads->ShowBannerAd();
    ads->HideBannerAd();
    EXPECT_EQ(net.banners[1]->loads, 1);
    EXPECT_EQ(net.banners[1]->shows, 1);
    EXPECT_EQ(net.banners[1]->hides, 1);
    // One line each for the start-up load, the refresh and the explicit call. Creating the view
    // adds none.
    EXPECT_EQ(Logged("Loading banner ad."), 3);
}

// --- the way home ----------------------------------------------------------------------

TEST_F(AdManagerTest, LoadSceneAsksForAnInterstitialFromTheSecondTripHome) {
    StartRun();
    auto ad = net.Fill(F::Interstitial);
    // Far past the 40 s gate, so on the first trip the first-play rule alone can hold the loaded
    // ad back.
    ads->timer = 100.0f;
    // The qualified name picks the component, since the fixture has a LoadScene method. It sits on
    // the service's node, which survives the scene change, so it can be used again for the second
    // trip.
    gild::LoadScene* changer = FindByName("AdManager")->Add<gild::LoadScene>();
    changer->LoadNewScene(1);
    EXPECT_FALSE(ad->shown) << "the first trip home shows no interstitial";
    EXPECT_EQ(saved::Get(saved::first_play, 0), 1);
    // The index of the scene being left: 0 for launch here, then 1 when the second trip starts
    // from home.
    EXPECT_EQ(saved::Get(saved::lastscene, -1), 0);
    RunFrames(1);
    EXPECT_EQ(Scenes::Active().index, 1);
    EXPECT_EQ(net.banners.back()->shows, 1);
    changer->LoadNewScene(1);
    EXPECT_TRUE(ad->shown);
    EXPECT_EQ(saved::Get(saved::lastscene, -1), 1);
}

// --- lifecycle -------------------------------------------------------------------------

TEST_F(AdManagerTest, ALaterCopyOfTheServicesRemovesItself) {
    StartRun();
    LoadScene("Launch"); // a second visit brings second copies
    RunFrames(2);
    // The first copies must stay, as their loaded ads, timers and per-run flag would otherwise
    // start over.
    EXPECT_EQ(AdManager::Instance, ads);
    EXPECT_EQ(AppOpenAdManager::Instance, open);
    EXPECT_EQ(FindObjects<AdManager>().size(), 1u);
    EXPECT_EQ(net.banners.size(), 1u) << "the copy asked for nothing";
}

} // namespace
} // namespace gild::test
