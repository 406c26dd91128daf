/*
 * Runs the review flow in two steps, both routines: InitReview fetches the review information and
 * LaunchReview spends it. The service answers through callbacks that write into shared boxes,
 * which the routines check once a frame. DirectlyOpen is the way out when a forced fetch or a
 * launch fails.
 */
#include "economy/RateApp.h"

#include "economy/ServiceSettings.h"
#include "engine/Log.h"
#include "shell/WebLink.h"

#include <memory>

namespace gild {

void RateApp::OnStart() {
    // The settings fill in only when both are empty; if the scene set one of them, the other stays
    // as it is.
    if (storePrefix.empty() && appId.empty()) {
        const ServiceSettings& s = ServiceSettings::Current();
        storePrefix = s.storePrefix;
        appId = s.appId;
    }
    // Not forced, so a failure at scene start stays silent and opens no store page.
    initRoutine = StartRoutine(InitReview(false));
}

void RateApp::RateAndReview() {
    StartLaunchReview();
}

Routine RateApp::InitReview(bool force) {
    if (!reviewManager) {
        reviewManager = ReviewService::Current();
    }
    if (!reviewManager) {
        if (force) {
            DirectlyOpen();
        }
        co_return;
    }
    // The answer lands in a shared box: this routine may be stopped before it comes.
    struct Answer {
        bool done = false;
        ReviewErrorCode code = ReviewErrorCode::NoError;
        std::optional<ReviewInfo> info;
    };
    auto answer = std::make_shared<Answer>();
    reviewManager->RequestReviewFlow(
        [answer](ReviewErrorCode code, std::optional<ReviewInfo> info) {
            answer->done = true;
            answer->code = code;
            answer->info = info;
        });
    while (!answer->done) {
        co_await NextFrame();
    }
    // No error is not enough: the answer must also carry an info, else it counts as a failure.
    if (answer->code == ReviewErrorCode::NoError && answer->info) {
        reviewInfo = answer->info;
    } else if (force) {
        DirectlyOpen();
    }
}

Routine RateApp::LaunchReview() {
    if (!reviewInfo) {
        // A preparation still under way is dropped and begun again with force, because the
        // unforced one would not open the store page on failure.
        if (!initRoutine.done()) {
            StopRoutine(initRoutine);
        }
        co_await StartRoutine(InitReview(true));
        if (!reviewInfo) {
            co_return; // the store page is open
        }
    }
    auto result = std::make_shared<std::optional<ReviewErrorCode>>();
    // InitReview stores an info only after finding a manager, which is why the pointer is not
    // tested here.
    reviewManager->LaunchReviewFlow(*reviewInfo,
                                    [result](ReviewErrorCode code) { *result = code; });
    while (!result->has_value()) {
        co_await NextFrame();
    }
    // Cleared before the result is looked at, so a failed launch spends the info too and the next
    // one fetches afresh.
    reviewInfo.reset();
    if (**result != ReviewErrorCode::NoError) {
        DirectlyOpen();
    }
}

void RateApp::DirectlyOpen() {
    ++storePagesOpened;
    const std::string url = storePrefix + appId;
    if (WebLink::Open(url) != WebLink::Result::Opened) {
        Log::Warn("The store page {} could not be opened.", url);
    }
}

} // namespace gild
