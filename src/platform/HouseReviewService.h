#pragma once
// HouseReviewService: the game's own review service. A launch shows the in-game rating
// dialog over everything: five stars to pick, "Rate now" and "Later". Either button ends
// the flow successfully (a player who says "Later" has still been asked); the rating given
// goes to the log ("Player rated 4 stars.").
//
// Node paths: "Rating" (the dialog's canvas), "Rating/Dialog/Star1".."Star5",
// "Rating/Dialog/RateNow", "Rating/Dialog/Later".

#include "platform/ReviewService.h"

#include <memory>

namespace gild {

class Node;

class HouseReviewService : public ReviewService {
public:
    HouseReviewService();
    ~HouseReviewService() override;

    void RequestReviewFlow(RequestDone done) override;
    void LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) override;

    /// Dialogs shown so far.
    int dialogsShown() const { return dialogsShown_; }

private:
    struct Pending;
    Node* Host();
    void Later(std::function<void()> fn);

    int nextInfo_ = 1;
    int issued_ = 0; ///< the newest information handed out; older ones are spent
    int dialogsShown_ = 0;
    Node* host_ = nullptr;
    std::weak_ptr<const void> hostLife_;
};

} // namespace gild
