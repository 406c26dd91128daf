#pragma once
// RateApp: asks the review service to show its rating dialog, and opens the game's store
// page when the service cannot. One sits in each scene that can show the prompt;
// AdManager finds it after every scene load and decides when the prompt is due.
//
//   - when the scene starts it prepares review information (InitReview(false));
//   - LaunchReview() uses the prepared information (preparing it now if there is none)
//     and launches the flow; the information is good for one launch only;
//   - every failure of the service ends in the store page being opened, at most once per
//     launch; the player sees no message from the game.
//
// The store page is the settings' "store_prefix" followed by "app_id", opened through
// WebLink (http and https only).

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "platform/ReviewService.h"

#include <optional>
#include <string>

namespace gild {

class RateApp : public Behaviour {
public:
    /// The store's app-details address: prefix + application id (settings).
    std::string storePrefix;
    std::string appId;

    /// The review-service client (ReviewService::Current() on first use).
    ReviewService* reviewManager = nullptr;
    /// The prepared review information, or none.
    std::optional<ReviewInfo> reviewInfo;
    /// The preparation started at scene start, while it runs.
    RoutineHandle initRoutine;

    /// Bound to a rate button: runs LaunchReview.
    void RateAndReview();
    /// Starts LaunchReview as a routine of this behaviour (used by AdManager).
    void StartLaunchReview() { StartRoutine(LaunchReview()); }
    Routine LaunchReview();
    Routine InitReview(bool force);
    /// Opens the store page of the game.
    void DirectlyOpen();

    /// Store pages opened so far by this component (for tests).
    int storePagesOpened = 0;

    void OnStart() override;
};

} // namespace gild
