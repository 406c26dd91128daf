#pragma once
// ReviewService: the store's in-app review flow. A flow is requested first (it answers
// with review information or an error), then launched with that information (it answers
// with success or an error). Whether a dialog actually shows is the service's decision.
//
// Contract: every answer comes later on the main thread, never inside the call; each
// request and each launch is answered exactly once.
//
// The game's service is HouseReviewService (an in-game rating dialog); tests install a
// scripted double with Install().

#include <functional>
#include <optional>

namespace gild {

enum class ReviewErrorCode {
    NoError = 0,
    ServiceUnavailable, ///< no review service (or the dialog cannot be shown now)
    InvalidRequest,     ///< information used twice, or for another flow
    ErrorWhileShowing,
};

/// The information a launch needs; good for one launch only.
struct ReviewInfo {
    int id = 0;
};

class ReviewService {
public:
    virtual ~ReviewService() = default;

    using RequestDone = std::function<void(ReviewErrorCode, std::optional<ReviewInfo>)>;
    using LaunchDone = std::function<void(ReviewErrorCode)>;

    virtual void RequestReviewFlow(RequestDone done) = 0;
    virtual void LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) = 0;

    /// The service of the run, or nullptr when there is none.
    static ReviewService* Current();
    /// Makes `service` (not owned; may be nullptr) the service of the run.
    static void Install(ReviewService* service);
};

} // namespace gild
