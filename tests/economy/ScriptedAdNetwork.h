#pragma once
// ScriptedAdNetwork: an advertising network whose every outcome the test decides. Loads
// wait until the test answers them (Fill / Fail); a shown ad waits until the test
// rewards, closes or fails it. Nothing happens by itself, so each path of the ad
// services can be played step by step.

#include "platform/AdNetwork.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace gild::test {

class ScriptedAd : public FullScreenAd {
public:
    explicit ScriptedAd(AdFormat f) : format_(f) {}
    AdFormat format() const override { return format_; }
    bool CanShowAd() const override { return !shown && !destroyed; }
    void Show(std::function<void(const AdReward&)> reward) override {
        ++shows;
        if (!CanShowAd()) {
            return;
        }
        shown = true;
        onReward = std::move(reward);
        if (events.opened)
            events.opened();
    }
    void Destroy() override { destroyed = true; }
    std::string ResponseInfo() const override { return "scripted"; }

    // --- what the test makes happen ------------------------------------------------------
    void Reward() {
        if (onReward)
            onReward(AdReward{"Credit", 50000});
    }
    void Close() {
        if (events.closed)
            events.closed();
    }
    void FailToOpen() {
        if (events.failedToOpen)
            events.failedToOpen(AdError{1, "scripted failure"});
    }

    bool shown = false;
    bool destroyed = false;
    int shows = 0;
    std::function<void(const AdReward&)> onReward;

private:
    AdFormat format_;
};

/// What happened to one banner.
struct ScriptedBannerLog {
    int loads = 0, shows = 0, hides = 0;
    bool destroyed = false;
    AdPlace place = AdPlace::Bottom;
};

class ScriptedBanner : public BannerView {
public:
    explicit ScriptedBanner(std::shared_ptr<ScriptedBannerLog> log) : log_(std::move(log)) {}
    void Load() override { ++log_->loads; }
    void Show() override { ++log_->shows; }
    void Hide() override { ++log_->hides; }
    void Destroy() override { log_->destroyed = true; }

private:
    std::shared_ptr<ScriptedBannerLog> log_;
};

class ScriptedAdNetwork : public AdNetwork {
public:
    void Initialize(std::function<void()> done) override { init_.push_back(std::move(done)); }
    std::unique_ptr<BannerView> CreateBanner(const std::string&, AdPlace place) override {
        banners.push_back(std::make_shared<ScriptedBannerLog>());
        banners.back()->place = place;
        return std::make_unique<ScriptedBanner>(banners.back());
    }
    void Load(AdFormat format, const std::string& unit, AdLoadDone done) override {
        requests.push_back({format, unit, std::move(done)});
        ++loads[static_cast<int>(format)];
    }

    // --- what the test makes happen ------------------------------------------------------
    /// Finishes Initialize.
    void FinishInit() {
        auto calls = std::move(init_);
        init_.clear();
        for (auto& fn : calls)
            fn();
    }
    /// Answers the oldest open request of `format` with an ad (nullptr when none is open).
    std::shared_ptr<ScriptedAd> Fill(AdFormat format) {
        auto ad = std::make_shared<ScriptedAd>(format);
        return Answer(format, ad, nullptr) ? ad : nullptr;
    }
    /// Answers the oldest open request of `format` with an error.
    bool Fail(AdFormat format, AdError error = {3, "No fill."}) {
        return Answer(format, nullptr, &error);
    }
    int Open(AdFormat format) const {
        int n = 0;
        for (const auto& r : requests)
            n += r.format == format;
        return n;
    }
    int Loads(AdFormat format) const { return loads[static_cast<int>(format)]; }

    struct Request {
        AdFormat format;
        std::string unit;
        AdLoadDone done;
    };
    std::deque<Request> requests;
    std::vector<std::shared_ptr<ScriptedBannerLog>> banners;

private:
    bool Answer(AdFormat format, std::shared_ptr<ScriptedAd> ad, const AdError* error) {
        for (auto it = requests.begin(); it != requests.end(); ++it) {
            if (it->format == format) {
                AdLoadDone done = std::move(it->done);
                requests.erase(it);
                done(ad, error);
                return true;
            }
        }
        return false;
    }
    std::vector<std::function<void()>> init_;
    int loads[4] = {0, 0, 0, 0};
};

} // namespace gild::test
