// The game's own ad network, as the player meets it: loads answered after the latency with
// the configured fill and failures, full-screen ads that can be closed only after a few
// seconds, a rewarded ad that pays only when watched to the end, and promotions that open
// the area they show.

#include "platform/HouseAdNetwork.h"

#include "engine/Engine.h"
#include "engine/RoundInPlay.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/render/ScreenShake.h"
#include "engine/ui/Navigation.h"
#include "engine/ui/Text.h"
#include "platform/Vibration.h"
#include "support/Frames.h"
#include "support/GameFixture.h"

#include <optional>

namespace gild::test {
namespace {

// Creates a network from a small definition, loads ads through its callback and works the drawn ad
// by node path as a player would. LoadOne is the shared way in: it makes the request, checks that
// the answer is not immediate, and returns the ad or the error. The tests attach their event
// counters before showing the ad, then run time past the waits set in the definition.
class HouseAdNetworkTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        LoadScene("StyleGallery"); // any scene: the ads draw over it
        RunFrames(1);
    }
    // The run times in the tests are chosen around these waits: 0.6 s for the latency of 0.5, 3.1
    // s for the close button at 3, and 5.2 s for the reward at 5.
    static HouseAdDef Def(double fill, double fail) {
        HouseAdDef d;
        d.fill = fill;
        d.fail = fail;
        d.latency = 0.5;
        d.closeAfter = 3;
        d.rewardSeconds = 5;
        // With a single creative the choice of ad is fixed. Its last value, 7, is the index of the
        // scene a tap must open.
        d.creatives = {{"economy/ad_casino", "economy/banner_casino", "The Casino Is Open",
                        "Four tables.", 7}};
        return d;
    }
    struct Outcome {
        std::shared_ptr<FullScreenAd> ad;
        std::optional<AdError> error;
        // Separates a request that was answered with an error from one that has no answer yet.
        bool done = false;
    };
    Outcome LoadOne(HouseAdNetwork& net, AdFormat format) {
        Outcome o;
        // The callback writes into the local outcome, so the answer has to come before this
        // function returns. The error is copied, so the result does not depend on the pointer
        // after the call.
        net.Load(format, "unit", [&o](std::shared_ptr<FullScreenAd> ad, const AdError* e) {
            o.done = true;
            o.ad = ad;
            if (e)
                o.error = *e;
        });
        RunFrames(2);
        // Fatal assertions need a function returning void, so the helper uses the EXPECT forms.
        EXPECT_FALSE(o.done) << "answers come after the latency";
        RunFor(0.6);
        EXPECT_TRUE(o.done);
        return o;
    }
    // A node that does not exist counts as inactive, so a false result covers both a hidden ad and
    // one already removed.
    bool Active(const std::string& path) {
        Node* n = FindByName(path);
        return n && n->activeInHierarchy();
    }
};

TEST_F(HouseAdNetworkTest, FillAndFailuresDecideEachLoad) {
    struct Case {
        double fill, fail;
        bool gotAd;
        int code;
    };
    // The third case has full fill and certain failure at once: failure wins, and its code differs
    // from the one for an unfilled request. The code is not compared when an ad arrives.
    for (const Case c : {Case{1, 0, true, 0}, Case{0, 0, false, 3}, Case{1, 1, false, 0}}) {
        HouseAdNetwork net(Def(c.fill, c.fail));
        const Outcome o = LoadOne(net, AdFormat::Interstitial);
        EXPECT_EQ(o.ad != nullptr, c.gotAd) << c.fill << " " << c.fail;
        if (!c.gotAd) {
            // The optional must hold an error before it is read below, so this check ends the test
            // if it is empty.
            ASSERT_TRUE(o.error);
            EXPECT_EQ(o.error->code, c.code);
        }
    }
    // Half the requests filled, in the long run.
    HouseAdNetwork half(Def(0.5, 0));
    // A null result means the request is filled, and the comparison adds 1 for it. Calling Draw
    // directly avoids waiting out the latency 200 times.
    int filled = 0;
    for (int i = 0; i < 200; ++i)
        filled += half.Draw() == nullptr;
    // About 100 fills are expected with a standard deviation near 7, so bounds 30 away leave more
    // than four deviations for chance.
    EXPECT_GT(filled, 70);
    EXPECT_LT(filled, 130);
}

TEST_F(HouseAdNetworkTest, InterstitialClosesOnlyAfterItsWaitAndShowsOnce) {
    HouseAdNetwork net(Def(1, 0));
    auto ad = LoadOne(net, AdFormat::Interstitial).ad;
    ASSERT_TRUE(ad && ad->CanShowAd());
    int opened = 0, closed = 0, failed = 0;
    ad->events.opened = [&] { ++opened; };
    ad->events.closed = [&] { ++closed; };
    ad->events.failedToOpen = [&](const AdError&) { ++failed; };
    ad->Show();
    // An ad is used up as soon as it is shown, not when it closes.
    EXPECT_FALSE(ad->CanShowAd());
    RunFrames(2);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(Active("HouseAds/Ad"));
    EXPECT_FALSE(Active("HouseAds/Ad/Close"));
    RunFor(3.1);
    ASSERT_TRUE(Active("HouseAds/Ad/Close"));
    Click("HouseAds/Ad/Close");
    RunFrames(1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Active("HouseAds/Ad"));
    ad->Show(); // a second show is refused, later, as the network's failure
    RunFrames(2);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(closed, 1);
}

// While a full-screen ad shows it owns the game: no key reaches the screen or the dialog
// beneath, play stands still, and Escape closes the ad once its close button shows, and
// does nothing else.
TEST_F(HouseAdNetworkTest, AFullScreenAdOwnsTheKeysAndHoldsThePlayUntilClosed) {
    // One counter for each place where a key or the passing of time could leak through beneath the
    // ad.
    int screenBacks = 0, screenActions = 0, dialogCloses = 0, timerRuns = 0;
    Node* screen = engine().CreateNode("Screen");
    ScreenKeys* keys = screen->Add<ScreenKeys>();
    keys->back = [&] { ++screenBacks; };
    keys->mainAction = [&] { ++screenActions; };
    Node* dialog = engine().CreateNode("Dialog");
    dialog->Add<BackLayer>()->close = [&] { ++dialogCloses; };
    // Something of play on game time: a timer that runs every second.
    struct Ticker : Behaviour {
        int* runs = nullptr;
        void OnStart() override { Tick(); }
        // Each run books the next one, so the count rises once per second of game time. The first
        // comes a second after the start, which makes two runs in 2.05 s.
        void Tick() {
            CallLater(
                [this] {
                    ++*runs;
                    Tick();
                },
                1.0f);
        }
    };
    screen->AddWith<Ticker>([&](Ticker& t) { t.runs = &timerRuns; });
    RunFor(2.05);
    const int before = timerRuns;
    EXPECT_EQ(before, 2);

    HouseAdNetwork net(Def(1, 0));
    auto ad = LoadOne(net, AdFormat::Interstitial).ad;
    ASSERT_TRUE(ad);
    // Taken after the load, because LoadOne runs play for more than half a second and the timer
    // goes on meanwhile.
    const int loaded = timerRuns;
    int closed = 0;
    ad->events.closed = [&] { ++closed; };
    ad->Show();
    RunFrames(2);
    // Read after two frames, when the ad is up and game time already stands still.
    const double shownAt = Time::Now();
    for (const char* key : {"Escape", "Space", "Return"}) {
        Key(key);
    }
    EXPECT_TRUE(Active("HouseAds/Ad")) << "Escape before the close button shows does nothing";
    RunFor(3.1);
    EXPECT_NEAR(Time::Now(), shownAt, 1e-9) << "game time stands still under the ad";
    EXPECT_EQ(timerRuns, loaded);
    // The button appears although game time has not moved, so the ad's own wait cannot depend on
    // game time.
    ASSERT_TRUE(Active("HouseAds/Ad/Close"));
    Key("Escape");
    EXPECT_FALSE(Active("HouseAds/Ad")) << "then Escape closes the ad";
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(dialogCloses, 0) << "and nothing beneath it";
    EXPECT_EQ(screenBacks, 0);
    EXPECT_EQ(screenActions, 0);
    RunFor(1.05);
    EXPECT_EQ(timerRuns, loaded + 1) << "play goes on once the ad is closed";
    // The dialog takes this key ahead of the screen beneath it.
    Key("Escape");
    EXPECT_EQ(dialogCloses, 1) << "the next Escape is the dialog's";
}

TEST_F(HouseAdNetworkTest, RewardedPaysOnlyWhenWatchedToTheEnd) {
    HouseAdNetwork net(Def(1, 0));
    for (const bool watch : {false, true}) {
        // An ad can be shown once, so each pass loads its own.
        auto ad = LoadOne(net, AdFormat::Rewarded).ad;
        ASSERT_TRUE(ad);
        int rewards = 0, closed = 0;
        ad->events.closed = [&] { ++closed; };
        ad->Show([&](const AdReward&) { ++rewards; });
        // At 2 s the close button is already there, before the definition's 3 s: that wait does
        // not bind rewarded ads. Closing then forfeits the reward, which needs 5 s.
        RunFor(watch ? 5.2 : 2.0);
        EXPECT_TRUE(Active("HouseAds/Ad/Close")) << "a rewarded ad can always be closed";
        Click("HouseAds/Ad/Close");
        RunFrames(2);
        EXPECT_EQ(rewards, watch ? 1 : 0) << (watch ? "watched" : "closed early");
        EXPECT_EQ(closed, 1);
    }
}

TEST_F(HouseAdNetworkTest, APromotionOpensTheAreaItShows) {
    HouseAdNetwork net(Def(1, 0));
    auto ad = LoadOne(net, AdFormat::Interstitial).ad;
    int clicked = 0, closed = 0;
    ad->events.clicked = [&] { ++clicked; };
    ad->events.closed = [&] { ++closed; };
    ad->Show();
    RunFrames(2);
    Click("HouseAds/Ad/Play");
    RunFrames(2);
    EXPECT_EQ(clicked, 1);
    // Following the promotion also closes the ad, and that is reported once.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Scenes::Active().index, 7);

    auto banner = net.CreateBanner("unit", AdPlace::Bottom);
    banner->Load();
    EXPECT_FALSE(Active("HouseBanners/Banner")) << "nothing shows before it loaded";
    // The banner appears when its load is answered, without a call to Show. Hide and Show then
    // toggle it with no second load.
    RunFor(0.6);
    ASSERT_TRUE(Active("HouseBanners/Banner"));
    banner->Hide();
    RunFrames(1);
    EXPECT_FALSE(Active("HouseBanners/Banner"));
    banner->Show();
    RunFrames(1);
    EXPECT_TRUE(Active("HouseBanners/Banner"));
    banner->Destroy();
    RunFrames(1);
    EXPECT_FALSE(Active("HouseBanners/Banner"));
}

TEST_F(HouseAdNetworkTest, ABannerTapOpensNothingWhileARoundIsInPlay) {
    HouseAdNetwork net(Def(1, 0));
    auto banner = net.CreateBanner("unit", AdPlace::Bottom);
    banner->Load();
    RunFor(0.6);
    ASSERT_TRUE(Active("HouseBanners/Banner"));
    const int before = Scenes::Active().index;
    {
        // The round lasts as long as this object, so it needs a name: an unnamed temporary would
        // end before the click. The closing brace ends the round for the second click.
        RoundInPlay roll;
        Click("HouseBanners/Banner");
        RunFrames(3);
        EXPECT_EQ(Scenes::Active().index, before) << "the round would be left half-way";
    }
    Click("HouseBanners/Banner");
    RunFrames(3);
    EXPECT_EQ(Scenes::Active().index, 7) << "with the round over the banner opens its area";
    banner->Destroy();
}

TEST_F(HouseAdNetworkTest, VibrationShakesThePictureForItsTimeThenRests) {
    Vibration::Vibrate(250);
    const double start = Time::RealNow();
    EXPECT_TRUE(ScreenShake::Running(start));
    float most = 0;
    // Offsets are asked for by time, so the 0.25 s can be sampled in 10 ms steps without running
    // frames.
    for (double t = start; t < start + 0.25; t += 0.01) {
        const Vec2 o = ScreenShake::OffsetAt(t);
        most = std::max({most, std::abs(o.x), std::abs(o.y)});
        EXPECT_LE(std::abs(o.x), Vibration::kShakePixels + 1e-3f);
    }
    // Without this lower bound, a shake that never moved the picture would pass the limit in the
    // loop.
    EXPECT_GT(most, Vibration::kShakePixels * 0.5f);
    EXPECT_FALSE(ScreenShake::Running(start + 0.26));
    EXPECT_EQ(ScreenShake::OffsetAt(start + 0.3).x, 0.0f);
    EXPECT_EQ(Log::CountCaptured(LogLevel::Info, "Vibrate 250 ms."), 1);
    // The shake is class-wide state, so it is stopped here and not left to the next test.
    ScreenShake::Stop();
}

} // namespace
} // namespace gild::test
