/*
 * Answers ad requests by real-time timers rather than at once: Load queues its answer with After,
 * and the frame hook on the "HouseAds" node runs it once the latency has passed. The answer calls
 * Draw for the outcome and takes a promotion with NextCreative only when Draw gave no error; that
 * order matters, because Draw is what rules out an empty promotion list. The two canvas nodes are
 * made on first use and again if they were destroyed.
 */
#include "platform/HouseAdNetwork.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/UiBuild.h"
#include "platform/HouseAdViews.h"

#include <algorithm>

namespace gild {
namespace {

// Runs the network's timers in its host's frame hook, by real time (an ad keeps its
// pace when the game is paused or slowed).
class HouseAdHost : public Behaviour {
public:
    struct Timer {
        double due;
        std::function<void()> fn;
    };
    std::vector<Timer> timers;

    void OnFrame() override {
        const double now = Time::RealNow();
        // Answers that schedule further answers wait for the next frame.
        std::vector<Timer> due;
        // Due timers leave the list before they run: a function that calls After pushes onto
        // `timers`, which could invalidate this iterator.
        for (auto it = timers.begin(); it != timers.end();) {
            if (it->due <= now) {
                due.push_back(std::move(*it));
                it = timers.erase(it);
            } else {
                ++it;
            }
        }
        // The list is in order of request, not of due time. After a long frame a load due at 10.5
        // may stand before a timer due at 10.2; sorting runs 10.2 first, and equal times keep
        // their request order.
        std::stable_sort(due.begin(), due.end(),
                         [](const Timer& a, const Timer& b) { return a.due < b.due; });
        for (Timer& t : due) {
            t.fn();
        }
    }
};

} // namespace

HouseAdNetwork::HouseAdNetwork(HouseAdDef def) : def_(std::move(def)), rng_(def_.seed) {}

HouseAdNetwork::~HouseAdNetwork() {
    if (AdNetwork::Current() == this) {
        AdNetwork::Install(nullptr);
    }
}

Node* HouseAdNetwork::Host() {
    // The raw pointer can outlive the node, so the life token is tested before the node is
    // touched.
    if (host_ && !hostLife_.expired() && !host_->destroyPending()) {
        return host_;
    }
    host_ = ui::Canvas(Engine::Current(), "HouseAds", kHouseAdCanvasOrder);
    host_->Persist();
    HouseAdHost* h = host_->Add<HouseAdHost>();
    hostLife_ = LifeTokenOf(*h);
    return host_;
}

Node* HouseAdNetwork::BannerHost() {
    if (bannerHost_ && !bannerHostLife_.expired() && !bannerHost_->destroyPending()) {
        return bannerHost_;
    }
    bannerHost_ = ui::Canvas(Engine::Current(), "HouseBanners", kHouseBannerCanvasOrder);
    bannerHost_->Add<FocusSkip>(); // the keys walk the game's controls, never the banner
    bannerHost_->Persist();
    bannerHostLife_ = LifeTokenOf(*bannerHost_->Get<Canvas>());
    return bannerHost_;
}

void HouseAdNetwork::After(double seconds, std::function<void()> fn) {
    Node* host = Host();
    host->Get<HouseAdHost>()->timers.push_back(
        {Time::RealNow() + std::max(0.0, seconds), std::move(fn)});
}

void HouseAdNetwork::Initialize(std::function<void()> done) {
    Log::Info("House ads ready: fill {}, failures {}, latency {} s, {} promotions.", def_.fill,
              def_.fail, def_.latency, def_.creatives.size());
    After(0, std::move(done));
}

// With fail 0.1 and fill 0.8, a first number of 0.05 is a network error; 0.5 passes, and a second
// number of 0.85 is no fill, so about 72% of requests get an ad. Numbers are drawn only where the
// outcome is open: with fail 0 or fill 1 that draw is skipped, which shifts the seed's sequence
// for later requests.
std::unique_ptr<AdError> HouseAdNetwork::Draw() {
    ++requests_;
    std::uniform_real_distribution<double> u(0.0, 1.0);
    if (def_.fail > 0 && u(rng_) < def_.fail) {
        return std::make_unique<AdError>(AdError{0, "Network error."});
    }
    if (def_.creatives.empty() || def_.fill <= 0 || (def_.fill < 1 && u(rng_) >= def_.fill)) {
        return std::make_unique<AdError>(AdError{3, "No fill."});
    }
    return nullptr;
}

const HouseAdCreative& HouseAdNetwork::NextCreative() {
    const HouseAdCreative& c = def_.creatives[nextCreative_ % def_.creatives.size()];
    ++nextCreative_;
    return c;
}

void HouseAdNetwork::Load(AdFormat format, const std::string& unit, AdLoadDone done) {
    After(def_.latency, [this, format, unit, done = std::move(done)] {
        if (auto error = Draw()) {
            // The error lives only until this call returns, so `done` must copy what it wants to
            // keep.
            done(nullptr, error.get());
            return;
        }
        done(MakeHouseFullScreenAd(*this, format, unit, NextCreative()), nullptr);
    });
}

std::unique_ptr<BannerView> HouseAdNetwork::CreateBanner(const std::string& unit, AdPlace place) {
    return MakeHouseBanner(*this, unit, place);
}

} // namespace gild
