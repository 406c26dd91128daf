// Which element the pointer reaches, and what controls do with it.

#include "UiFixture.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/render/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

#include <gmock/gmock.h>

namespace gild::test {
namespace {

// Sends presses, moves and releases to canvas positions and checks which button, toggle, slider or
// world collider answers. The tests build elements around the canvas centre, then use Screen to
// turn the same centred coordinates into a pointer position. Click counters belong to the test and
// are passed by pointer, so they must outlive the buttons that write to them. The letterbox test
// stands apart and checks just the mapping between window and canvas.
class PointerRouting : public UiFixture {
protected:
    Button* MakeButton(Node* parent, const std::string& name, Vec2 pos, int* clicks) {
        Button* b = ui::Button(parent, name, Resources::White(), pos, {200, 80}, name);
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
};

struct RouteCase {
    const char* name;
    // Runs once both buttons exist and before the first frame. The canvas passed in is the lower
    // one; the upper one is reached through its button's root.
    std::function<void(Button& below, Button& above, Node& canvas)> arrange;
    int belowClicks;
    int aboveClicks;
};

TEST_F(PointerRouting, TheTopmostElementTakesThePointer) {
    // Two ways of turning a control off differ here. A non-interactable button or group still
    // takes the pointer, so neither button clicks, while switching off raycasts lets the tap
    // through to the one below.
    const RouteCase cases[] = {
        {"topmost wins", [](Button&, Button&, Node&) {}, 0, 1},
        {"hidden element gets nothing",
         [](Button&, Button& a, Node&) { a.node().SetActive(false); }, 1, 0},
        {"non-interactable still blocks", [](Button&, Button& a, Node&) { a.interactable = false; },
         0, 0},
        {"a group that does not block lets it through",
         [](Button&, Button& a, Node&) { a.node().Add<CanvasGroup>()->blocksRaycasts = false; }, 1,
         0},
        {"a non-interactable group turns its controls off",
         [](Button&, Button& a, Node&) { a.node().Add<CanvasGroup>()->interactable = false; }, 0,
         0},
        {"a picture that is no raycast target lets it through",
         [](Button&, Button& a, Node&) { a.node().Get<Image>()->raycastTarget = false; }, 1, 0},
        {"a later canvas with a lower order draws below",
         [](Button&, Button& a, Node&) { a.node().root()->Get<Canvas>()->sortingOrder = -1; }, 1,
         0},
    };
    for (const auto& c : cases) {
        int below = 0, above = 0;
        Node* canvasA = ui::Canvas(engine(), "A");
        Button* b = MakeButton(canvasA, "Below", {0, 0}, &below);
        // Made second, so it lies above canvas A until a case gives it a lower order.
        Node* canvasB = ui::Canvas(engine(), "B");
        Button* a = MakeButton(canvasB, "Above", {30, 0}, &above);
        c.arrange(*b, *a, *canvasA);
        RunFrames(1);
        // Below spans x -100 to 100 and Above -70 to 130, so x 10 is inside both and the routing
        // alone decides who gets the tap.
        TapAt(Screen(10, 0));
        EXPECT_EQ(below, c.belowClicks) << c.name;
        EXPECT_EQ(above, c.aboveClicks) << c.name;
        canvasA->Destroy();
        canvasB->Destroy();
        RunFrames(1);
    }
}

TEST_F(PointerRouting, AClickNeedsPressAndReleaseOnTheSameControl) {
    int left = 0, right = 0;
    Node* canvas = ui::Canvas(engine(), "Canvas");
    MakeButton(canvas, "Left", {-200, 0}, &left);
    MakeButton(canvas, "Right", {200, 0}, &right);
    PressAt(Screen(-200, 0));
    ReleaseAt(Screen(200, 0));
    EXPECT_EQ(left + right, 0);
    // The broken-off press must leave nothing behind: a full press and release right after it
    // still counts as one click.
    PressAt(Screen(-200, 0));
    ReleaseAt(Screen(-200, 0));
    EXPECT_EQ(left, 1);
}

TEST_F(PointerRouting, MasksClipWhatThePointerCanReach) {
    int clicks = 0;
    Node* canvas = ui::Canvas(engine(), "Canvas");
    Image* window = ui::Image(canvas, "Window", Resources::White(), {0, 0}, {100, 100});
    window->node().Add<Mask>();
    MakeButton(&window->node(), "Wide", {0, 0}, &clicks); // 200 wide: sticks out
    // The button reaches x 100 but the mask ends at 50, so 80 is on the button and still cut off,
    // while 40 is inside both.
    TapAt(Screen(80, 0));
    EXPECT_EQ(clicks, 0) << "outside the mask";
    TapAt(Screen(40, 0));
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouting, RotatedAndScaledElementsAreHitWhereTheyAreDrawn) {
    int clicks = 0;
    Node* canvas = ui::Canvas(engine(), "Canvas");
    Node* holder = ui::Group(canvas, "Holder", {300, 0}, {10, 10});
    holder->localScale = {2, 2, 1};
    holder->SetLocalAngle(90);
    MakeButton(holder, "B", {50, 0}, &clicks); // local x becomes screen y after the turn
    // The button's offset of 50 is doubled to 100 and turned upwards, which puts its centre at
    // (300, 100). It covers x 220 to 380 and y -100 to 300.
    TapAt(Screen(300, 100));
    EXPECT_EQ(clicks, 1);
    // Without the turn the button would be centred right here. With it the edge is at 380, so this
    // tap must miss.
    TapAt(Screen(400, 0));
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouting, TogglesInAGroupActAsRadioButtons) {
    Node* canvas = ui::Canvas(engine(), "Canvas");
    ToggleGroup* group = canvas->Add<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<bool> heard;
    for (int i = 0; i < 3; ++i) {
        Image* img = ui::Image(canvas, "T" + std::to_string(i), Resources::White(),
                               {-200.0f + 200.0f * static_cast<float>(i), 0}, {100, 100});
        Node* mark = ui::Group(&img->node(), "Mark", {}, {50, 50});
        Toggle* t = img->node().Add<Toggle>();
        t->graphic = mark;
        t->SetGroup(group);
        t->onValueChanged.AddListener([&heard](bool on) { heard.push_back(on); });
        toggles.push_back(t);
    }
    // The second argument keeps the listener quiet: the list checked below holds just the two
    // changes made by the tap.
    toggles[0]->SetIsOn(true, false);
    TapAt(Screen(200, 0));
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_TRUE(toggles[2]->graphic->activeSelf());
    EXPECT_FALSE(toggles[0]->graphic->activeSelf());
    EXPECT_EQ(heard, (std::vector<bool>{false, true}))
        << "the old one hears off before the new one hears on";
    TapAt(Screen(200, 0));
    EXPECT_TRUE(toggles[2]->isOn()) << "the one that is on stays on without allowSwitchOff";
}

TEST_F(PointerRouting, SlidersFollowTheDragAndClamp) {
    Node* canvas = ui::Canvas(engine(), "Canvas");
    Image* track = ui::Image(canvas, "Track", Resources::White(), {0, 0}, {400, 40});
    Slider* s = track->node().Add<Slider>();
    float last = -1;
    s->onValueChanged.AddListener([&last](float v) { last = v; });
    // The track runs from -200 to 200, so 100 is (100 + 200) / 400 = 0.75. The press alone moves
    // the value, before any drag.
    PressAt(Screen(100, 0));
    EXPECT_NEAR(s->value(), 0.75f, 1e-3);
    // Far outside the track, yet the slider that was pressed keeps following the pointer until the
    // release.
    input().QueuePointer(Screen(900, 0), Input::PointerAction::Move);
    RunFrames(1);
    EXPECT_FLOAT_EQ(s->value(), 1.0f) << "dragging past the end clamps";
    ReleaseAt(Screen(900, 0));
    EXPECT_FLOAT_EQ(last, 1.0f);
    s->wholeNumbers = true;
    // The range has to grow before SetValue, or 3.4 would be clamped to 1 instead of rounded to 3.
    s->maxValue = 10;
    s->SetValue(3.4f);
    EXPECT_FLOAT_EQ(s->value(), 3.0f);
}

TEST(LetterboxTest, TheCanvasFitsAndCentresInAnyWindow) {
    // The scale is the smaller of w / 1280 and h / 720, and the space left over is split evenly.
    // For 1000 x 1000 that is 0.78125, a canvas 562.5 high and (1000 - 562.5) / 2 = 218.75 above
    // it.
    const struct {
        int w, h;
        float scale, offX, offY;
    } cases[] = {
        {1280, 720, 1, 0, 0},   {1920, 1080, 1.5f, 0, 0},
        {2560, 720, 1, 640, 0}, {1000, 1000, 0.78125f, 0, 218.75f},
        {640, 360, 0.5f, 0, 0},
    };
    for (const auto& c : cases) {
        const Letterbox b = Letterbox::Fit(c.w, c.h);
        EXPECT_FLOAT_EQ(b.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(b.offset.x, c.offX) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(b.offset.y, c.offY) << c.w << "x" << c.h;
        const Vec2 centre = b.ToCanvas({c.w / 2.0f, c.h / 2.0f});
        EXPECT_NEAR(centre.x, 640, 1e-3);
        EXPECT_NEAR(centre.y, 360, 1e-3);
        const Vec2 corner = b.ToOutput({0, 0});
        EXPECT_FLOAT_EQ(corner.x, c.offX);
        EXPECT_FLOAT_EQ(corner.y, c.offY);
    }
}

} // namespace
} // namespace gild::test

namespace gild::test {
namespace {

// Counts presses and clicks apart, so a test can tell a press that arrived from a completed click.
class Tappable : public Behaviour {
public:
    int downs = 0, clicks = 0;
    void OnPointerDown(const PointerEvent&) override { ++downs; }
    void OnPointerClick(const PointerEvent&) override { ++clicks; }
};

TEST_F(PointerRouting, WorldCollidersGetThePointerWhereNoUiIsHit) {
    Node* coin = engine().CreateNode("Coin");
    coin->localPosition = {2, 1, 0}; // 72 pixels a unit: canvas (784, 288)
    coin->Add<CircleCollider2D>(CircleCollider2DDef{});
    Tappable* t = coin->Add<Tappable>();
    int uiClicks = 0;
    Node* canvas = ui::Canvas(engine(), "Canvas");
    MakeButton(canvas, "Cover", {-300, 0}, &uiClicks);
    RunFrames(2);
    // Given directly in canvas pixels: 640 + 2 * 72 and 360 - 72. The button covers x 240 to 440
    // and is out of the way.
    TapAt({784, 288});
    EXPECT_EQ(t->downs, 1);
    EXPECT_EQ(t->clicks, 1);
    coin->localPosition = {-300.0f / 72, 0, 0}; // now under the button
    RunFrames(2);
    TapAt(Screen(-300, 0));
    EXPECT_EQ(uiClicks, 1);
    EXPECT_EQ(t->downs, 1) << "the UI on top takes it";
}

} // namespace
} // namespace gild::test

namespace gild::test {
namespace {

TEST_F(PointerRouting, AControlUnderThePointerMayGoAway) {
    int clicks = 0;
    Node* canvas = ui::Canvas(engine(), "Canvas");
    MakeButton(canvas, "Doomed", {0, 0}, &clicks);
    PressAt(Screen(0, 0)); // hovered and pressed
    canvas->Destroy();
    // Lets the destroyed canvas go completely while the pointer is still down, so the release
    // comes when the pressed button no longer exists.
    RunFrames(2);
    ReleaseAt(Screen(0, 0));
    EXPECT_EQ(clicks, 0);
    Node* next = ui::Canvas(engine(), "Next");
    // Same place and same counter as the lost button, so exactly one click shows that the old
    // press was forgotten and new controls work normally.
    MakeButton(next, "Fresh", {0, 0}, &clicks);
    TapAt(Screen(0, 0));
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace gild::test
