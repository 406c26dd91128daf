// The house banner has its own place: every scene of the game is laid out with the banner
// shown, and no control that takes a press and no line of text lies under the banner's
// rectangle. A scene that has no room for it does not show the banner.

#include "casino/GameManager.h"
#include "economy/AdManager.h"
#include "engine/Engine.h"
#include "engine/Presentation.h"
#include "engine/RoundInPlay.h"
#include "engine/Scenes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "platform/Prefs.h"
#include "support/GameFixture.h"

#include <fmt/format.h>

namespace gild::test {
namespace {

using Box = std::array<float, 4>; // left, top, width, height

// The comparisons are strict, so boxes that just touch do not overlap: one with top 100 and height
// 50 clears another with top 150.
bool Overlap(const Box& a, const Box& b) {
    return a[0] < b[0] + b[2] && b[0] < a[0] + a[2] && a[1] < b[1] + b[3] && b[1] < a[1] + a[3];
}

// The ink of a laid-out text: each line's runs as drawn.
std::vector<Box> InkOf(const Text& t, const RectTransform& rt) {
    std::vector<Box> out;
    // The text's rectangle can be much larger than its words, and its empty part may lie under the
    // banner, so the runs are measured instead.
    const CanvasRect& r = rt.canvasRect();
    const Vec2 box = rt.size();
    const Vec2 scale = rt.canvasScale();
    const float lineH = t.layout().lineHeight;
    for (const TextLine& line : t.layout().lines) {
        for (const TextRun& run : line.runs) {
            // Run offsets count from the box's left edge, the position is that of the pivot. With
            // position 500, pivot 0.5, width 200, run at 20 and scale 2, left is 500 + (-100 + 20)
            // * 2 = 340.
            const float left = r.position.x + (-r.pivot.x * box.x + run.x) * scale.x;
            // The pivot counts up from the bottom edge, line.y down from the top. With position
            // 300, pivot 0.5, height 100, line at 10 and scale 1, top is 300 - (50 - 10) = 260.
            const float top = r.position.y - ((1 - r.pivot.y) * box.y - line.y) * scale.y;
            out.push_back({left, top, run.width * scale.x, lineH * scale.y});
        }
    }
    return out;
}

// Walks up to the root and puts each parent's name in front, so a failure names the node in full,
// such as "Canvas/Notice".
std::string PathOf(const Node* n) {
    std::string p = n->name();
    for (const Node* up = n->parent(); up; up = up->parent()) {
        p = up->name() + "/" + p;
    }
    return p;
}

class BannerPlace : public GameFixture {
protected:
    void BeforeOpen() override {
        // The daily rewards taken, as every script through the menu starts.
        Prefs::SetInt("firsttime", 1);
        Prefs::SetInt("LastClaimedDay", 6);
        Prefs::SetInt("DayClaimed_6", 1);
        for (const char* day : {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}) {
            Prefs::SetInt(day, 1);
        }
    }
    // Returns null both when the banner does not exist and when it is inactive, so the tests read
    // null as "not shown".
    Node* Banner() {
        for (Node* root : engine().Roots()) {
            if (root->name() == "HouseBanners") {
                Node* b = root->Find("Banner");
                return b && b->activeInHierarchy() ? b : nullptr;
            }
        }
        return nullptr;
    }
    // What lies under the banner on the scene shown now.
    std::vector<std::string> Under(const Box& banner) {
        std::vector<std::string> found;
        // A std::function, because the lambda has to call itself for the children.
        std::function<void(Node*)> walk = [&](Node* n) {
            // An inactive node ends its whole branch. The ads' own roots are left out, or the
            // banner would be found under itself.
            if (!n->activeInHierarchy() || n->name() == "HouseBanners" || n->name() == "HouseAds") {
                return;
            }
            const RectTransform* rt = n->Get<RectTransform>();
            if (rt) {
                // A disabled or non-interactable control takes no press, so it may lie under the
                // banner.
                if (const Selectable* s = n->Get<Selectable>();
                    s && s->enabled() && s->IsInteractable() &&
                    Overlap(rt->canvasRect().Bounds(), banner)) {
                    found.push_back("control " + PathOf(n));
                }
                if (const Text* t = n->Get<Text>(); t && t->enabled() && !t->PlainText().empty()) {
                    for (const Box& ink : InkOf(*t, *rt)) {
                        if (Overlap(ink, banner)) {
                            found.push_back("text " + PathOf(n) + " \"" + t->PlainText() + "\"");
                            // One overlapping run is enough to report the text once.
                            break;
                        }
                    }
                }
            }
            // Reached for nodes without a RectTransform too, since their children may have one.
            for (Node* c : n->children()) {
                walk(c);
            }
        };
        for (Node* root : engine().Roots()) {
            walk(root);
        }
        return found;
    }
};

TEST_F(BannerPlace, NoSceneHasAControlOrATextUnderTheBanner) {
    LoadScene("0");
    // The ad services start in the launch scene, so the game has to pass through it to home before
    // other scenes are loaded directly.
    ASSERT_TRUE(RunUntil([&] { return Scenes::Active().name == "Home"; }, 10));
    for (int index = 1; index <= 24; ++index) {
        LoadScene(std::to_string(index));
        RunFor(1.2);
        const std::string name = Scenes::Active().name;
        SCOPED_TRACE(fmt::format("scene {} {}", index, name));
        Node* banner = Banner();
        if (!AdManager::BannerHasRoomIn(name)) {
            EXPECT_EQ(banner, nullptr) << "a scene without room shows no banner";
            continue;
        }
        ASSERT_NE(banner, nullptr) << "the banner shows where there is room";
        // Rectangles are read straight after this, so the layout is brought up to date first.
        runtime().presentation().ui().LayoutAll();
        const Box b = banner->Get<RectTransform>()->canvasRect().Bounds();
        for (const std::string& what : Under(b)) {
            // A non-fatal failure for each find, so one run lists every overlap in all the scenes.
            ADD_FAILURE() << what;
        }
    }
}

// The casino's four tables open inside its scene, each with its own bottom row.
TEST_F(BannerPlace, NoCasinoTableHasAControlOrATextUnderTheBanner) {
    LoadScene("0");
    ASSERT_TRUE(RunUntil([&] { return Scenes::Active().name == "Home"; }, 10));
    for (int tile = 1; tile <= 4; ++tile) {
        SCOPED_TRACE(fmt::format("table {}", tile));
        // Loaded afresh for each table, so each opens from the hub and not on top of the one
        // before.
        LoadScene("Casino");
        RunFor(0.5);
        GameManager* hub = FindObject<GameManager>();
        ASSERT_NE(hub, nullptr);
        // SelectGame counts from 0, so table 1 is game 0 and table 4 is game 3.
        hub->SelectGame(tile - 1);
        RunFor(1.0);
        Node* banner = Banner();
        ASSERT_NE(banner, nullptr);
        runtime().presentation().ui().LayoutAll();
        for (const std::string& what : Under(banner->Get<RectTransform>()->canvasRect().Bounds())) {
            ADD_FAILURE() << what;
        }
    }
}

TEST_F(BannerPlace, ARoundInPlayHidesTheBannerUntilItIsSettled) {
    LoadScene("0");
    ASSERT_TRUE(RunUntil([&] { return Scenes::Active().name == "Home"; }, 10));
    // The banner has to be seen first, or its absence during the round would prove nothing.
    ASSERT_TRUE(RunUntil([&] { return Banner() != nullptr; }, 3));
    std::optional<RoundInPlay> round;
    round.emplace();
    RunFrames(1);
    EXPECT_EQ(Banner(), nullptr) << "hidden from the round's first frame";
    AdManager::Instance->ShowBannerAd(); // a screen asking for it changes nothing
    RunFrames(2);
    EXPECT_EQ(Banner(), nullptr);
    round.reset();
    RunFrames(1);
    EXPECT_NE(Banner(), nullptr) << "back once the round is settled";
    // With no round in play, this checks that the banner's return does not override a hide that a
    // screen asks for.
    AdManager::Instance->HideBannerAd();
    RunFrames(1);
    EXPECT_EQ(Banner(), nullptr) << "a screen's own hide holds";
}

} // namespace
} // namespace gild::test
