// The focus ring and the gamepad: Tab and the arrows walk the controls a click could reach,
// Enter presses the marked one, a pop-up keeps the ring to itself, and a game controller
// (SDL's virtual joystick) does the same through the game-controller API.

#include "engine/ui/FocusRing.h"

#include "UiFixture.h"
#include "engine/Node.h"
#include "engine/input/VirtualPad.h"
#include "engine/render/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Navigation.h"
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace gild::test {
namespace {

// Sets up one canvas whose ScreenKeys write to a log. A test queues key presses, runs frames, then
// compares the marked control and the log with what it expects. Button clicks write to the same
// log, so the order of clicks and screen actions can be checked together. GamepadTest inherits all
// of this and drives a virtual pad instead of the keyboard.
class FocusRingTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = ui::Canvas(engine(), "Canvas");
        keys = canvas->Add<ScreenKeys>();
        keys->mainAction = [this] { log.push_back("main"); };
        keys->back = [this] { log.push_back("back"); };
    }
    FocusRing& ring() { return presentation->focusRing(); }

    // Positions from the screen's middle, y up; created in a shuffled order on purpose.
    Button* MakeButton(Node* parent, const std::string& name, Vec2 pos, Vec2 size = {160, 60}) {
        // The name does double duty: Find() and Focused() know the node by it, and a click writes
        // it to the log.
        Button* b = ui::Button(parent, name, Resources::White(), pos, size, name);
        b->onClick.AddListener([this, name] { log.push_back(name); });
        return b;
    }
    // A 3x2 grid:  A B C
    //              D E F
    void MakeGrid() {
        MakeButton(canvas, "E", {0, -50});
        MakeButton(canvas, "C", {200, 50});
        MakeButton(canvas, "A", {-200, 54}); // a little off the row's line: still the row
        MakeButton(canvas, "F", {200, -50});
        MakeButton(canvas, "D", {-200, -50});
        MakeButton(canvas, "B", {0, 50});
    }
    void Press(const std::string& key) {
        // Down and up are both queued before a frame runs, so no key stays held between two calls;
        // the frames that follow let the press take effect before the test looks.
        input().QueueKey(key, true);
        input().QueueKey(key, false);
        RunFrames(2);
    }
    void PressWithShift(const std::string& key) {
        // Shift has to go down before Press and come up after it, because Press runs frames
        // itself. The last frame delivers the release, so the next key is not taken as shifted.
        input().QueueKey("Left Shift", true);
        Press(key);
        input().QueueKey("Left Shift", false);
        RunFrames(1);
    }
    // "-" stands for no marked control, so a test can compare strings without checking for null.
    std::string Focused() { return ring().focused() ? ring().focused()->name() : "-"; }
    std::vector<std::string> Names(const std::vector<Node*>& nodes) {
        std::vector<std::string> out;
        for (Node* n : nodes) {
            out.push_back(n->name());
        }
        return out;
    }

    Node* canvas = nullptr;
    ScreenKeys* keys = nullptr;
    std::vector<std::string> log;
};

TEST_F(FocusRingTest, TabWalksTheControlsInReadingOrderAndEnterPressesTheMarkedOne) {
    MakeGrid();
    RunFrames(1);
    // E was created first yet is listed fifth: the order comes from where the controls are, rows
    // from the top and each row from the left.
    EXPECT_EQ(Names(ring().Controls()), (std::vector<std::string>{"A", "B", "C", "D", "E", "F"}));
    EXPECT_EQ(Focused(), "-") << "no ring before a key asks for it";

    Press("Return");
    EXPECT_EQ(log, (std::vector<std::string>{"main"})) << "Enter with nothing marked: main action";

    std::vector<std::string> walked;
    // Seven presses for six controls: the first only marks A, the next five reach F, and the
    // seventh comes round to A.
    for (int i = 0; i < 7; ++i) {
        Press("Tab");
        walked.push_back(Focused());
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"A", "B", "C", "D", "E", "F", "A"})) << "wraps";
    PressWithShift("Tab");
    EXPECT_EQ(Focused(), "F") << "Shift+Tab goes back, wrapping round";

    // The log still holds "main" from the first Return.
    log.clear();
    Press("Return");
    Press("Keypad Enter");
    Press("Space");
    // Three keys must give exactly three entries. Were Enter to press the control and run the main
    // action as well, a "main" would follow each "F".
    EXPECT_EQ(log, (std::vector<std::string>{"F", "F", "main"}))
        << "Enter presses the marked control once; Space stays the main action";
}

TEST_F(FocusRingTest, ArrowsGoToTheNearestControlThatWay) {
    MakeGrid();
    Press("Tab"); // A
    // Each step starts where the one before it landed, so the rows cannot be reordered: A, B, C,
    // C, F, E, B, A, A, D. Unlike Tab, an arrow does not wrap: at an edge the mark stays put.
    const struct {
        const char* key;
        const char* lands;
    } steps[] = {{"Right", "B"}, {"Right", "C"}, {"Right", "C"}, // nothing further right
                 {"Down", "F"},  {"Left", "E"},  {"Up", "B"},
                 {"Left", "A"},  {"Up", "A"},    {"Down", "D"}};
    for (const auto& s : steps) {
        Press(s.key);
        EXPECT_EQ(Focused(), s.lands) << "after " << s.key;
    }
}

TEST_F(FocusRingTest, LeftAndRightKeepToTheRowOverACloserControlBelowIt) {
    // Two wide buttons in a row, and a small one below between them, nearer to the first.
    MakeButton(canvas, "Left", {-300, 0}, {270, 72});
    // From Left, the middle of Below is 100 across and 93 down, about 137 away, while Right is 300
    // away. Distance alone would therefore send the Right key to Below; being in the same row has
    // to count for more.
    MakeButton(canvas, "Right", {0, 0}, {270, 72});
    MakeButton(canvas, "Below", {-200, -93}, {64, 64});
    Press("Tab");
    EXPECT_EQ(Focused(), "Left");
    Press("Right");
    EXPECT_EQ(Focused(), "Right");
    Press("Left");
    Press("Down");
    EXPECT_EQ(Focused(), "Below") << "nothing in line below: the nearest other";
}

TEST_F(FocusRingTest, OnlyControlsAClickCouldReachAreWalked) {
    MakeGrid();
    // B and C are out of reach in different ways: B's node is inactive, while C is still active
    // but its button takes no clicks.
    canvas->Find("B")->SetActive(false);
    canvas->Find("C")->Get<Button>()->interactable = false;
    // A panel over D (no layer declared on it): D cannot be clicked, so it is skipped.
    ui::Image(canvas, "Cover", Resources::White(), {-200, -50}, {200, 80});
    // A banner on a canvas of its own: clickable, but not the screen's.
    Node* banner = ui::Canvas(engine(), "Banner", 5);
    // FocusSkip sits on the banner's canvas node, not on the button, and still keeps the Ad button
    // beneath it out of the walk.
    banner->Add<FocusSkip>();
    MakeButton(banner, "Ad", {-500, -320}, {300, 60});
    RunFrames(1);
    EXPECT_EQ(Names(ring().Controls()), (std::vector<std::string>{"A", "E", "F"}));

    // A declared order replaces the reading order instead of only rearranging it: E can be reached
    // but is not named, so it is left out, and B is named but inactive, so it is dropped.
    keys->focusOrder = {canvas->Find("F"), canvas->Find("B"), canvas->Find("A")};
    EXPECT_EQ(Names(ring().Controls()), (std::vector<std::string>{"F", "A"}))
        << "the declared order, less what cannot be reached";
}

TEST_F(FocusRingTest, ATopmostLayerKeepsTheRingToItselfAndClosingItTakesTheRingAway) {
    MakeGrid();
    Press("Tab");
    EXPECT_EQ(Focused(), "A");

    Node* popup = ui::Group(canvas, "Popup", {0, 0}, {1280, 720});
    // The dim picture spans the whole 1280 x 720 pop-up and so lies over every button of the grid.
    ui::Image(popup, "Dim", Resources::White(), {0, 0}, {1280, 720});
    // Cancel is created before Ok but stands to its right, at x 120 against -120, so the walk must
    // still begin with Ok.
    MakeButton(popup, "Cancel", {120, -200});
    MakeButton(popup, "Ok", {-120, -200});
    BackLayer* layer = popup->Add<BackLayer>();
    layer->close = [popup] { popup->SetActive(false); };
    layer->mainAction = [this] { log.push_back("layer main"); };
    // The pop-up was opened by code, without a key press; a frame has to pass before the ring
    // takes notice of it.
    RunFrames(1);
    EXPECT_EQ(Focused(), "-") << "a layer opened over the marked control takes the ring away";
    EXPECT_EQ(Names(ring().Controls()), (std::vector<std::string>{"Ok", "Cancel"}));

    Press("Tab");
    EXPECT_EQ(Focused(), "Ok") << "the ring moved into the pop-up";
    Press("Right");
    EXPECT_EQ(Focused(), "Cancel");
    log.clear();
    // Space runs the layer's main action although Cancel is marked, and the screen's own main
    // action stays silent. Return then clicks Cancel, whose listener only logs, so the pop-up
    // stays open.
    Press("Space");
    Press("Return");
    EXPECT_EQ(log, (std::vector<std::string>{"layer main", "Cancel"}));

    // Tab wraps from Cancel to Ok, so the ring is inside the pop-up at the moment Escape closes
    // it.
    Press("Tab");
    Press("Escape");
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(Focused(), "-") << "the ring does not stay on a control of a closed layer";
    Press("Tab");
    EXPECT_EQ(Focused(), "A");
}

TEST_F(FocusRingTest, APressOfThePointerTakesTheRingAwayAndAGoneControlDropsIt) {
    MakeGrid();
    Press("Tab");
    // The grid's highest edge is A's, at 54 + 30 = 84, so a tap at 300 touches no control: the
    // press alone takes the ring away.
    TapAt(Screen(0, 300)); // on nothing
    EXPECT_EQ(Focused(), "-");

    Press("Tab");
    Press("Tab");
    EXPECT_EQ(Focused(), "B");
    // B is destroyed while it is marked. The ring must drop it, and the Return below must reach
    // the screen's main action rather than a control that is gone.
    canvas->Find("B")->Destroy();
    RunFrames(2);
    EXPECT_EQ(Focused(), "-");
    log.clear();
    Press("Return");
    EXPECT_EQ(log, (std::vector<std::string>{"main"}));
}

TEST_F(FocusRingTest, AMarkedSliderMovesWithLeftAndRight) {
    // The slider is added to a plain picture's node, so the ring has to find it without any Button
    // there.
    Slider* slider =
        ui::Image(canvas, "Volume", Resources::White(), {0, 0}, {300, 40})->node().Add<Slider>();
    slider->SetValue(0.5f);
    MakeButton(canvas, "Below", {0, -120});
    Press("Tab");
    EXPECT_EQ(Focused(), "Volume");
    Press("Right");
    // One press moves the value by 0.1: 0.5 to 0.6, then two presses of Left take it through 0.5
    // to 0.4. The steps are float sums, hence the tolerance.
    EXPECT_NEAR(slider->value(), 0.6f, 1e-5);
    Press("Left");
    Press("Left");
    EXPECT_NEAR(slider->value(), 0.4f, 1e-5);
    Press("Down");
    EXPECT_EQ(Focused(), "Below") << "up and down still move the ring";
}

TEST_F(FocusRingTest, AScreenThatPlaysWithTheArrowsKeepsThem) {
    MakeGrid();
    // Only the arrows are given up to the game: Tab still marks A, and Right then leaves the mark
    // where it is.
    keys->arrowsForPlay = true;
    Press("Tab");
    Press("Right");
    EXPECT_EQ(Focused(), "A") << "Right is the game's here";
}

// --- the gamepad, through SDL's game-controller API ----------------------------------------

class GamepadTest : public FocusRingTest {
protected:
    void SetUp() override {
        FocusRingTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // gamepad support.
        ASSERT_TRUE(input().EnableGamepads());
    }
    // Holds the button for two frames and leaves it up for two, so that two calls in a row count
    // as two presses. Inside this class the name hides the Button control type.
    void Button(VirtualPad& pad, SDL_GameControllerButton b) {
        pad.SetButton(b, true);
        RunFrames(2);
        pad.SetButton(b, false);
        RunFrames(2);
    }
};

TEST_F(GamepadTest, APadPluggedInMovesTheRingPressesAndGoesBack) {
    MakeGrid();
    EXPECT_EQ(input().gamepadCount(), 0);
    {
        // The pad lives only as long as this block; its end is what unplugs it for the checks that
        // follow.
        VirtualPad pad;
        ASSERT_TRUE(pad.attached()) << pad.error();
        RunFrames(2);
        EXPECT_EQ(input().gamepadCount(), 1) << "a pad plugged in while the game runs";

        Button(pad, SDL_CONTROLLER_BUTTON_A);
        Button(pad, SDL_CONTROLLER_BUTTON_START);
        EXPECT_EQ(log, (std::vector<std::string>{"main", "main"}))
            << "A with nothing marked, and Start: the main action";

        log.clear();
        // As with Tab, the first direction only marks A. The next two go from A to B and from B
        // down to E.
        Button(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        EXPECT_EQ(Focused(), "A");
        Button(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        Button(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        EXPECT_EQ(Focused(), "E");
        // The left stick: past half way moves once, however long it is held.
        pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 30000);
        RunFrames(4);
        pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 20000); // still held: no second move
        RunFrames(4);
        EXPECT_EQ(Focused(), "F");
        // The stick is centred between the pushes, so the one to the left counts as new and takes
        // the ring from F back to E.
        pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 0);
        RunFrames(2);
        pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, -30000);
        RunFrames(4);
        pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 0);
        RunFrames(2);
        EXPECT_EQ(Focused(), "E");

        Button(pad, SDL_CONTROLLER_BUTTON_A);
        Button(pad, SDL_CONTROLLER_BUTTON_B);
        EXPECT_EQ(log, (std::vector<std::string>{"E", "back"}));

        // The button is still down when the pad goes away and no release is ever sent, so the key
        // can only be let go by the unplugging itself.
        pad.SetButton(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
        RunFrames(2);
        EXPECT_TRUE(Input::GetKey("Pad Up"));
    }
    RunFrames(3);
    EXPECT_EQ(input().gamepadCount(), 0) << "pulled out";
    EXPECT_FALSE(Input::GetKey("Pad Up")) << "what it held is let go";
}

TEST(VirtualPadNames, ScriptNamesMapToControllerButtons) {
    const struct {
        const char* name;
        SDL_GameControllerButton button;
    } cases[] = {{"A", SDL_CONTROLLER_BUTTON_A},
                 {"start", SDL_CONTROLLER_BUTTON_START},
                 {"Down", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
                 {"rb", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
                 {"jump", SDL_CONTROLLER_BUTTON_INVALID},
                 {"", SDL_CONTROLLER_BUTTON_INVALID}};
    // Upper and lower case are treated alike, as "start", "Down" and "rb" show. An unknown or
    // empty name gives the invalid button, not some default.
    for (const auto& c : cases) {
        EXPECT_EQ(VirtualPad::ButtonNamed(c.name), c.button) << c.name;
    }
}

} // namespace
} // namespace gild::test
