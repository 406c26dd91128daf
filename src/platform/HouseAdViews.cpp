/*
 * Draws the house ads and turns taps and countdowns into the events the game set on them. A
 * full-screen ad builds its node tree when shown; a behaviour on that tree counts real time each
 * frame and reports back to the ad, which takes the tree down on closing or destruction. The
 * banner instead throws its strip away and rebuilds it whenever its state changes. Delayed work
 * goes through the network's timers, so both kinds of ad check on arrival whether they still exist
 * and still want the answer.
 */
#include "platform/HouseAdViews.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/RoundInPlay.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/render/Resources.h"
#include "engine/ui/Navigation.h"
#include "engine/ui/UiBuild.h"

#include <cmath>
#include <fmt/format.h>
#include <optional>

namespace gild {
namespace {

// The house palette (assets/ui/palette.json): the ads are drawn in the game's own look.
constexpr Color kNight = Color::Rgb(0x12061F);
constexpr Color kGoldBright = Color::Rgb(0xF2C94C);
constexpr Color kCream = Color::Rgb(0xFFF4DC);
constexpr Color kTextOnGold = Color::Rgb(0x2A1046);
constexpr Color kLilac = Color::Rgb(0xC9A8EE);

SpriteRef Art(const std::string& name) {
    return Resources::LoadSprite(name);
}

// Also turns bestFit on, so text that must keep its size has to switch it off after this call.
Text* Shadowed(Text* t) {
    t->shadow = true;
    t->shadowColor = Color(kNight.r, kNight.g, kNight.b, 0.85f);
    t->bestFit = true;
    return t;
}

class HouseFullScreenAd;

// The full-screen ad while it shows: its countdowns and its buttons.
class HouseAdScreen : public Behaviour {
public:
    // Keeps the ad alive while its screen exists, even if the game drops its own pointer. The ad
    // refers back by raw pointer and life token, so the two do not own each other.
    std::shared_ptr<HouseFullScreenAd> ad;
    Node* close = nullptr;
    BackLayer* layer = nullptr; // Escape closes the ad once its close button shows
    Text* countdown = nullptr;
    double elapsed = 0;
    void OnFrame() override;

private:
    // Escape does what the close button does, once it shows; until then it is swallowed.
    void OfferClose();
};

class HouseFullScreenAd : public FullScreenAd,
                          public std::enable_shared_from_this<HouseFullScreenAd> {
public:
    HouseFullScreenAd(HouseAdNetwork& network, AdFormat format, std::string unit,
                      HouseAdCreative creative)
        : network_(network), format_(format), unit_(std::move(unit)),
          creative_(std::move(creative)) {}

    AdFormat format() const override { return format_; }
    bool CanShowAd() const override { return !shown_ && !destroyed_; }

    std::string ResponseInfo() const override {
        return fmt::format("house ad \"{}\" for unit {} (opens scene {})", creative_.headline,
                           unit_, creative_.scene);
    }

    void Show(std::function<void(const AdReward&)> onReward) override {
        if (!CanShowAd()) {
            // The failure is reported from a timer, never inside Show, and `self` keeps the ad
            // alive until then. A destroyed ad also comes this way, but stays silent.
            auto self = shared_from_this();
            network_.After(0, [self] {
                if (!self->destroyed_ && self->events.failedToOpen) {
                    self->events.failedToOpen(AdError{1, "The ad was already shown."});
                }
            });
            return;
        }
        // Both fields are set before Build, because Build runs the screen's first OnFrame, which
        // can already reach Earned and need the reward callback.
        shown_ = true;
        onReward_ = std::move(onReward);
        Build();
        auto self = shared_from_this();
        network_.After(0, [self] {
            if (self->destroyed_) {
                return;
            }
            if (self->events.opened)
                self->events.opened();
            if (self->events.impression)
                self->events.impression();
            // A promotion of the game itself earns nothing.
            if (self->events.paid)
                self->events.paid(0, "USD");
        });
    }

    void Destroy() override {
        // Set before the view goes, so timers still waiting and late button presses find the flag
        // and do nothing. Calling Destroy twice is harmless: the second TakeDown finds no view and
        // no hold.
        destroyed_ = true;
        TakeDown();
    }

    // --- called by the screen ----------------------------------------------------------
    double closeAfter() const {
        // A rewarded ad can be closed from the start; its own countdown decides only about the
        // reward.
        return format_ == AdFormat::Rewarded ? 0.0 : network_.def().closeAfter;
    }
    double rewardSeconds() const { return network_.def().rewardSeconds; }
    bool rewarded() const { return format_ == AdFormat::Rewarded; }

    /// The countdown of a rewarded ad reached zero: the reward, once.
    void Earned() {
        // The screen calls this on each frame after the countdown ends, so the flag is what limits
        // the reward to one. It is set before the callback runs, which also covers a callback that
        // leads back here.
        if (rewardGiven_ || destroyed_) {
            return;
        }
        rewardGiven_ = true;
        if (onReward_) {
            onReward_(AdReward{"Reward", network_.def().rewardAmount});
        }
    }

    void Closed() {
        if (destroyed_ || finished_) {
            return;
        }
        // The view and the time hold are gone before `closed` runs, so the game's handler finds
        // time running again. The flag makes a second press, or Escape after the button, do
        // nothing.
        finished_ = true;
        TakeDown();
        if (events.closed)
            events.closed();
    }

    void Clicked() {
        if (destroyed_ || finished_) {
            return;
        }
        if (events.clicked)
            events.clicked();
        // The order is clicked, closed, then the scene change, so the ad is down and time released
        // before the new scene loads. If the `clicked` handler destroys the ad, Closed sends no
        // event but the scene still loads.
        const int scene = creative_.scene;
        Closed();
        if (scene >= 0) {
            Scenes::Load(scene);
        }
    }

private:
    void Build();
    void TakeDown() {
        // The view may have gone with its host, leaving view_ dangling; the token is asked before
        // the pointer is used. The hold is released in either case, or the game would stay frozen.
        if (view_ && !viewLife_.expired() && !view_->destroyPending()) {
            view_->Destroy();
        }
        view_ = nullptr;
        hold_.reset();
    }

    // Held by reference: the network must outlive its ads.
    HouseAdNetwork& network_;
    std::optional<Time::Hold> hold_; // the game stands still while the ad shows
    AdFormat format_;
    std::string unit_;
    HouseAdCreative creative_;
    std::function<void(const AdReward&)> onReward_;
    Node* view_ = nullptr;
    std::weak_ptr<const void> viewLife_;
    // These flags only ever go from false to true, so an ad object serves one showing; another
    // needs a new load.
    bool shown_ = false, destroyed_ = false, finished_ = false, rewardGiven_ = false;
};

void HouseFullScreenAd::Build() {
    Node* host = network_.Host();
    Node* root = ui::Fill(host, "Ad");
    // The ad owns the game while it shows: play and its timers stand still (auto spins
    // included), and no key reaches what is beneath.
    hold_.emplace();
    // The dim field takes every tap, so nothing of the scene below reacts while the ad shows.
    Image* dim = root->AddWith<Image>([](Image& i) { i.color = kNight; });
    dim->raycastTarget = true;
    Image* art = ui::Image(root, "Art", Art(creative_.art), {0, 0}, {1280, 720});
    art->raycastTarget = false;

    Shadowed(ui::Text(root, "Headline", creative_.headline, {260, 150}, {640, 80}, 52, kGoldBright,
                      FontFace::SansBold));
    Text* line =
        Shadowed(ui::Text(root, "Line", creative_.line, {260, 50}, {600, 100}, 26, kCream));
    line->bestFit = false;
    Button* play = ui::Button(root, "Play", Art("ui/button_gold"), {260, -90}, {320, 84},
                              "Play now", 30, kTextOnGold);
    play->node().Get<Image>()->color = Color::White;
    if (Node* label = play->node().Find("Label")) {
        label->Get<Text>()->shadow = false;
    }
    // The button listeners hold the ad weakly; the screen's `ad` is the reference that keeps it
    // alive while shown.
    std::weak_ptr<HouseFullScreenAd> weak = weak_from_this();
    play->onClick.AddListener([weak] {
        if (auto ad = weak.lock())
            ad->Clicked();
    });

    const char* tagText =
        format_ == AdFormat::Rewarded ? "REWARDED AD · GILDMERE" : "AD · GILDMERE";
    const float tagWidth = format_ == AdFormat::Rewarded ? 290.0f : 210.0f;
    // The centre moves with the width so that the left edge stays at -625: a width of 210 gives
    // -520, a width of 290 gives -480.
    Image* tag =
        ui::Image(root, "Tag", Art("ui/badge"), {-625 + tagWidth / 2, 318}, {tagWidth, 40}, true);
    tag->raycastTarget = false;
    Text* tagLabel = ui::Text(&tag->node(), "Label", tagText, {0, 1}, {tagWidth - 20, 30}, 17,
                              kCream, FontFace::SansBold);
    tagLabel->wrap = false;

    Button* close = ui::Button(root, "Close", Art("ui/button_small"), {580, 302}, {72, 72});
    Image* x = ui::Image(&close->node(), "Icon", Art("ui/close"), {0, 2}, {44, 44});
    x->raycastTarget = false;
    close->onClick.AddListener([weak] {
        if (auto ad = weak.lock())
            ad->Closed();
    });

    BackLayer* layer = root->Add<BackLayer>();
    layer->modal = true;
    layer->focusOrder = {&close->node(), &play->node()};
    HouseAdScreen* screen = root->Add<HouseAdScreen>();
    // Works only on an ad owned by a shared_ptr, which is how MakeHouseFullScreenAd creates it.
    screen->ad = shared_from_this();
    screen->close = &close->node();
    screen->layer = layer;
    screen->countdown =
        Shadowed(ui::Text(root, "Countdown", "", {260, -190}, {600, 40}, 24, kLilac));
    screen->countdown->bestFit = false;
    close->node().SetActive(closeAfter() <= 0);
    // Recorded before the first OnFrame: should a reward callback destroy the ad there, TakeDown
    // can already find the view. OnFrame also uses `close` and `countdown` unchecked, so they must
    // be set by then.
    view_ = root;
    viewLife_ = LifeTokenOf(*screen);
    screen->OnFrame(); // the first texts, before the first frame draws
}

void HouseAdScreen::OfferClose() {
    // Called on each frame once closing is allowed; the handler is installed the first time only.
    if (layer && !layer->close) {
        std::weak_ptr<HouseFullScreenAd> weak = ad;
        layer->close = [weak] {
            if (auto a = weak.lock())
                a->Closed();
        };
    }
}

void HouseAdScreen::OnFrame() {
    if (!ad) {
        return;
    }
    // Real time, because the ad itself holds the game's time still.
    elapsed += Time::RealDelta();
    if (ad->rewarded()) {
        OfferClose(); // closing a rewarded ad early is allowed: it forfeits the reward
        const double left = ad->rewardSeconds() - elapsed;
        if (left <= 0) {
            countdown->SetText("Reward earned! Close the ad to collect it.");
            ad->Earned();
        } else {
            // Rounded up, so the text never says 0 while time is left: with 5 seconds and 1.3
            // elapsed, 3.7 shows as 4, and 0.2 shows as 1.
            countdown->SetText(fmt::format("Reward in {} s · closing now forfeits it",
                                           static_cast<int>(std::ceil(left))));
        }
        return;
    }
    const double left = ad->closeAfter() - elapsed;
    if (left <= 0) {
        if (!close->activeSelf())
            close->SetActive(true);
        countdown->SetText("");
        OfferClose();
    } else {
        countdown->SetText(
            fmt::format("You can close this in {} s", static_cast<int>(std::ceil(left))));
    }
}

// --- banner ------------------------------------------------------------------------------

class HouseBanner : public BannerView {
public:
    HouseBanner(HouseAdNetwork& network, std::string unit, AdPlace place)
        : network_(network), unit_(std::move(unit)), place_(place),
          life_(std::make_shared<char>(0)) {}
    ~HouseBanner() override { TakeDown(); }

    void Load() override {
        if (destroyed_) {
            return;
        }
        // Numbers the request so that only the latest is answered. Two Loads within the latency
        // make requests 1 and 2; the timer of 1 finds request_ at 2 and returns without drawing an
        // outcome or using up a promotion.
        const int request = ++request_;
        std::weak_ptr<char> life = life_;
        network_.After(network_.def().latency, [this, life, request] {
            // life.expired() must come first: once the banner is gone, `this` dangles and the
            // other two tests would read freed memory.
            if (life.expired() || destroyed_ || request != request_) {
                return; // destroyed, or a newer request replaced this one
            }
            // A failed reload leaves creative_ and hasAd_ alone, so a strip already on screen
            // stays there.
            if (auto error = network_.Draw()) {
                if (loadFailed)
                    loadFailed(*error);
                return;
            }
            creative_ = network_.NextCreative();
            hasAd_ = true;
            // Does nothing visible while the banner is hidden, though `loaded` still runs; a later
            // Show then draws the promotion.
            Refresh();
            if (loaded)
                loaded();
        });
    }
    void Show() override {
        hidden_ = false;
        Refresh();
    }
    void Hide() override {
        hidden_ = true;
        Refresh();
    }
    void Destroy() override {
        destroyed_ = true;
        TakeDown();
    }

private:
    void TakeDown() {
        if (view_ && !viewLife_.expired() && !view_->destroyPending()) {
            view_->Destroy();
        }
        view_ = nullptr;
    }
    void Refresh() {
        // The old strip goes first in every case, so hiding needs nothing more and a new promotion
        // never lies over the previous one.
        TakeDown();
        if (destroyed_ || hidden_ || !hasAd_) {
            return;
        }
        // A standard banner (320x50) in the corner of its edge, clear of the menus'
        // centred button rows.
        const float y = place_ == AdPlace::Top ? 360.0f - 29 : -360.0f + 29;
        Button* b = ui::Button(network_.BannerHost(), "Banner", Art(creative_.banner), {-472, y},
                               {320, 50});
        Image* face = b->node().Get<Image>();
        face->type = Image::Type::Simple;
        Shadowed(ui::Text(&b->node(), "Headline", creative_.headline, {34, 7}, {230, 24}, 17,
                          kGoldBright, FontFace::SansBold));
        ui::Text(&b->node(), "Ad", "AD", {143, 13}, {26, 14}, 11, kCream, FontFace::SansBold);
        Shadowed(ui::Text(&b->node(), "Action", "Tap to play", {34, -12}, {230, 18}, 14, kCream));
        std::weak_ptr<char> life = life_;
        b->onClick.AddListener([this, life] {
            if (life.expired() || destroyed_) {
                return;
            }
            // Leaving now would abandon a round half-way: its stake taken, no result.
            if (RoundInPlay::Any()) {
                return;
            }
            if (clicked)
                clicked();
            if (creative_.scene >= 0) {
                Scenes::Load(creative_.scene);
            }
        });
        view_ = &b->node();
        viewLife_ = LifeTokenOf(*b);
    }

    HouseAdNetwork& network_;
    std::string unit_;
    AdPlace place_;
    // Lives exactly as long as the banner. Timers and click listeners capture `this` raw and hold
    // this weakly, to learn whether `this` is still valid.
    std::shared_ptr<char> life_;
    HouseAdCreative creative_;
    Node* view_ = nullptr;
    std::weak_ptr<const void> viewLife_;
    int request_ = 0;
    bool hasAd_ = false, hidden_ = false, destroyed_ = false;
};

} // namespace

std::shared_ptr<FullScreenAd> MakeHouseFullScreenAd(HouseAdNetwork& network, AdFormat format,
                                                    const std::string& unit,
                                                    const HouseAdCreative& creative) {
    return std::make_shared<HouseFullScreenAd>(network, format, unit, creative);
}

// Puts nothing on screen by itself: the strip appears after Load has brought a promotion, unless
// Hide was called.
std::unique_ptr<BannerView> MakeHouseBanner(HouseAdNetwork& network, const std::string& unit,
                                            AdPlace place) {
    return std::make_unique<HouseBanner>(network, unit, place);
}

} // namespace gild
