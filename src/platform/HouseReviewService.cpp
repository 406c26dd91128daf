/*
 * Runs the rating flow in two steps: a request hands out a numbered ReviewInfo, and a launch
 * spends that number to build the star dialog. Answers to requests and to refused launches go
 * through Later into a queue on the host node and run in its next OnFrame, so those callers are
 * never called back from inside their own call. A shown dialog answers by itself, from Finish when
 * a button is clicked or from OnDestroy when it is taken down first. Host makes the canvas that
 * carries both the queue and the dialogs.
 */
#include "platform/HouseReviewService.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/Resources.h"
#include "engine/ui/PopUpTurn.h"
#include "engine/ui/UiBuild.h"

#include <vector>

namespace gild {
namespace {

// The house palette (assets/ui/palette.json).
constexpr Color kNight = Color::Rgb(0x12061F);
constexpr Color kCream = Color::Rgb(0xFFF4DC);
constexpr Color kTextDim = Color::Rgb(0xC9B9DA);
constexpr Color kTextOnGold = Color::Rgb(0x2A1046);
constexpr Color kGreyDark = Color::Rgb(0x3F3A48);

/// The canvas order of the rating dialog: above the scenes, below the ads.
constexpr int kRatingCanvasOrder = 990;

// Runs the service's answers in the next frame hook, on the main thread.
class ReviewHost : public Behaviour {
public:
    // Answers waiting for the next OnFrame; Later adds to it.
    std::vector<std::function<void()>> queue;
    void OnFrame() override {
        // The queue is moved out before the calls because an answer may itself call Later, for
        // instance by launching with a spent number. Pushing into the vector being walked would
        // break the loop; this way the new entry waits for the following frame.
        auto now = std::move(queue);
        queue.clear();
        for (auto& fn : now) {
            fn();
        }
    }
};

// The dialog: the stars the player picked, and the answer to give when it closes.
class RatingDialog : public Behaviour {
public:
    std::vector<Image*> stars;
    int picked = 5;
    ReviewService::LaunchDone done;
    // Set by whichever of Finish and OnDestroy comes first, so that done runs at most once.
    bool answered = false;

    // Lights the first n stars and greys the rest: Pick(4) turns indices 0 to 3 white and index 4
    // grey.
    void Pick(int n) {
        picked = n;
        for (size_t i = 0; i < stars.size(); ++i) {
            stars[i]->color = static_cast<int>(i) < n ? Color::White : kGreyDark;
        }
    }
    void Finish(bool rated) {
        if (answered) {
            return;
        }
        // Must be set before Destroy: OnDestroy would otherwise take the flow for unanswered and
        // report ErrorWhileShowing as well.
        answered = true;
        if (rated) {
            Log::Info("Player rated {} stars.", picked);
        } else {
            Log::Info("Player will rate later.");
        }
        node().Destroy();
        if (done)
            done(ReviewErrorCode::NoError);
    }
    void OnDestroy() override {
        // Taken down by a scene change or the end of the game: the flow still ends.
        if (!answered) {
            answered = true;
            if (done)
                done(ReviewErrorCode::ErrorWhileShowing);
        }
    }
};

Text* Line(Node* parent, const std::string& name, const std::string& text, Vec2 at, Vec2 size,
           float px, Color color, FontFace face = FontFace::Sans) {
    Text* t = ui::Text(parent, name, text, at, size, px, color, face);
    t->bestFit = true;
    return t;
}

} // namespace

HouseReviewService::HouseReviewService() = default;

HouseReviewService::~HouseReviewService() {
    // Uninstalls itself only while it is still the current service, so one installed later stays
    // in place.
    if (ReviewService::Current() == this) {
        ReviewService::Install(nullptr);
    }
}

Node* HouseReviewService::Host() {
    // host_ is a plain pointer, so the life token is tested before host_ is dereferenced. A host
    // already marked for destruction counts as gone, and a new canvas is made.
    if (host_ && !hostLife_.expired() && !host_->destroyPending()) {
        return host_;
    }
    host_ = ui::Canvas(Engine::Current(), "Rating", kRatingCanvasOrder);
    host_->Persist();
    hostLife_ = LifeTokenOf(*host_->Add<ReviewHost>());
    return host_;
}

void HouseReviewService::Later(std::function<void()> fn) {
    Host()->Get<ReviewHost>()->queue.push_back(std::move(fn));
}

void HouseReviewService::RequestReviewFlow(RequestDone done) {
    // Numbers run 1, 2, 3 and so on, and issued_ keeps the newest. After two requests in a row,
    // launching with number 1 is refused because issued_ is 2.
    const ReviewInfo info{nextInfo_++};
    issued_ = info.id;
    Later([done = std::move(done), info] { done(ReviewErrorCode::NoError, info); });
}

void HouseReviewService::LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) {
    // issued_ is 0 when nothing is outstanding, so without the first test an info with id 0 would
    // match it and open a dialog.
    if (info.id <= 0 || info.id != issued_) {
        Later([done = std::move(done)] { done(ReviewErrorCode::InvalidRequest); });
        return;
    }
    issued_ = 0; // good for one launch
    ++dialogsShown_;

    Node* root = ui::Fill(Host(), "Dialog");
    // Never over another pop-up or a round in play: it waits its turn.
    root->Add<PopUpTurn>();
    Image* dim = root->AddWith<Image>([](Image& i) { i.color = kNight.WithAlpha(0.6f); });
    dim->raycastTarget = true;
    RatingDialog* dialog = root->Add<RatingDialog>();
    // From here on the dialog owes the caller its answer.
    dialog->done = std::move(done);

    Image* frame =
        ui::Image(root, "Frame", Resources::LoadSprite("ui/dialog"), {0, -20}, {660, 430}, true);
    Node* f = &frame->node();
    Image* ribbon =
        ui::Image(f, "Ribbon", Resources::LoadSprite("ui/panel_header"), {0, 215}, {420, 88}, true);
    ribbon->raycastTarget = false;
    Line(&ribbon->node(), "Title", "Enjoying Gildmere?", {0, 8}, {300, 44}, 32, kCream,
         FontFace::SansBold);
    Line(f, "Text", "Tap a star to rate the casino. Your rating helps us make it better.", {0, 96},
         {540, 64}, 22, kCream)
        ->bestFit = false;
    // Centres lie at x = -200, -100, 0, 100 and 200; at 80 wide, neighbouring stars are 20 apart.
    // Names and ratings count from 1, the index from 0.
    for (int i = 0; i < 5; ++i) {
        Button* star =
            ui::Button(f, "Star" + std::to_string(i + 1), Resources::LoadSprite("ui/star"),
                       {-200.0f + 100.0f * static_cast<float>(i), 10}, {80, 80});
        Image* face = star->node().Get<Image>();
        face->type = Image::Type::Simple;
        dialog->stars.push_back(face);
        star->onClick.AddListener(dialog, [dialog, i] { dialog->Pick(i + 1); });
    }
    // Paints the stars once all five are in the list. Five is the preset, so "Rate now" without a
    // tap logs 5 stars.
    dialog->Pick(5);
    Line(f, "Hint", "No store sign-in needed.", {0, -52}, {400, 26}, 18, kTextDim);
    Button* rate = ui::Button(f, "RateNow", Resources::LoadSprite("ui/button_gold"), {-130, -130},
                              {240, 72}, "Rate now", 26, kTextOnGold);
    if (Node* label = rate->node().Find("Label")) {
        label->Get<Text>()->shadow = false; // dark on gold needs none
    }
    rate->onClick.AddListener(dialog, [dialog] { dialog->Finish(true); });
    Button* later = ui::Button(f, "Later", Resources::LoadSprite("ui/button_purple"), {130, -130},
                               {240, 72}, "Later", 26, kCream);
    later->onClick.AddListener(dialog, [dialog] { dialog->Finish(false); });
    // The dialog is on the service's own canvas: it is reached as "Rating/Dialog".
}

} // namespace gild
