// The orbit, zoom and pan camera driven by the real input: still without buttons, no jump on
// a press, orbit about its point, zoom keeping the point, pan, drags that begin on a
// control, and the reset.

#include "engine/Node.h"
#include "engine/Presentation.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuild.h"
#include "shell/OrbitZoomPanCamera.h"
#include "support/GameFixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace gild::test {
namespace {

float Distance(Vec3 a, Vec3 b) {
    const Vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// Sets up a camera 10 units along z from the world origin, the point it orbits, and one button to
// test drags that belong to a control. DragWith queues a whole drag and then runs the frames that
// play it, so a test can compare the camera before and after the call.
class OrbitCamera : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(engine().registry().Add(
            {97, "OrbitTest", {}, [](Engine& e) {
                 Node* eye = e.CreateNode("Eye");
                 eye->localPosition = {0, 0, 10};
                 eye->AddWith<OrbitZoomPanCamera>([](OrbitZoomPanCamera& o) {
                     o.originDistance = 10;
                     o.orbitSpeed = 3;
                     o.zoomSpeed = 0.5f;
                     o.panSpeed = 0.1f;
                 });
                 Node* canvas = ui::Canvas(e, "Canvas");
                 // The position is an offset from the canvas centre with y up, while the pointer
                 // counts from the top left with y down. So the centre is at 640 - 500 = 140 and
                 // 360 - 250 = 110, where the control test presses.
                 ui::Button(canvas, "Control", nullptr, {-500, 250}, {200, 100});
             }}));
        LoadScene("OrbitTest");
        RunFrames(2);
        // The `eye` inside the scene's lambda is a local. This sets the member that the tests
        // read.
        eye = At("Eye");
        orbit = eye->Get<OrbitZoomPanCamera>();
    }
    Input& In() { return runtime().presentation().input(); }
    /// Holds `button` ("" = primary) at canvas point `from`, moves by `delta` in steps.
    void DragWith(const std::string& button, Vec2 from, Vec2 delta, int steps = 5,
                  double frame = kFrame) {
        // Puts the pointer at the start before the button goes down, so the way there is not part
        // of the drag.
        In().QueuePointer(from, Input::PointerAction::Move);
        if (button.empty()) {
            In().QueuePointer(from, Input::PointerAction::Down);
        } else {
            In().QueueKey(button, true);
        }
        for (int i = 1; i <= steps; ++i) {
            // Positions are worked out from the start and not added up, so the last step lands on
            // from + delta: 200 pixels in 5 steps gives 40, 80 and so on to 200.
            In().QueuePointer(from + delta * (static_cast<float>(i) / steps),
                              Input::PointerAction::Move);
            In().QueueIdleFrame();
        }
        if (button.empty()) {
            In().QueuePointer(from + delta, Input::PointerAction::Up);
        } else {
            In().QueueKey(button, false);
        }
        // Input is only queued above, and these frames play it. A primary drag of 5 steps queues
        // 13 entries and gets 19 frames, enough even at one entry a frame.
        for (int f = 0; f < 3 * steps + 4; ++f) {
            engine().RunFrame(frame);
        }
    }
    Node* eye = nullptr;
    OrbitZoomPanCamera* orbit = nullptr;
};

TEST_F(OrbitCamera, StaysStillWithoutButtonsAndDoesNotJumpOnAPress) {
    const Vec3 start = eye->localPosition;
    In().QueuePointer({900, 500}, Input::PointerAction::Move);
    RunFrames(5);
    EXPECT_EQ(eye->localPosition, start);
    // The pointer leaps 700 pixels to the left just before the press. That distance must not count
    // as a drag.
    In().QueuePointer({200, 100}, Input::PointerAction::Move);
    In().QueuePointer({200, 100}, Input::PointerAction::Down);
    RunFrames(1);
    EXPECT_EQ(eye->localPosition, start) << "the press itself never moves the camera";
    In().QueuePointer({200, 100}, Input::PointerAction::Up);
    RunFrames(2);
}

TEST_F(OrbitCamera, OrbitsItsPointAtTheSameDistance) {
    DragWith("", {640, 400}, {200, 0});
    EXPECT_GT(std::fabs(eye->localPosition.x), 1.0f) << "turned about the up axis";
    EXPECT_NEAR(Distance(eye->localPosition, {0, 0, 0}), 10, 0.01f);
    // The camera must move around the point, not carry the point along with it.
    EXPECT_NEAR(Distance(orbit->originPosition, {0, 0, 0}), 0, 0.01f);
}

TEST_F(OrbitCamera, ZoomMovesAlongTheViewAndKeepsThePoint) {
    DragWith(Input::kMouseRight, {640, 400}, {0, -120}); // up the screen: away
    EXPECT_GT(eye->localPosition.z, 10.1f);
    EXPECT_NEAR(eye->localPosition.x, 0, 1e-4f);
    // The point is at the origin and the camera on the z axis, so the distance and z must agree
    // after the zoom.
    EXPECT_NEAR(orbit->originDistance, eye->localPosition.z, 1e-3f);
    EXPECT_NEAR(Distance(orbit->originPosition, {0, 0, 0}), 0, 1e-3f);
}

TEST_F(OrbitCamera, PansSidewaysAndTheResetPutsItBack) {
    DragWith(Input::kMouseMiddle, {640, 400}, {100, 0});
    // The camera goes against the drag, so the view appears to follow the pointer to the right.
    EXPECT_LT(eye->localPosition.x, -0.1f) << "moved left";
    EXPECT_NEAR(eye->localPosition.z, 10, 1e-3f);
    orbit->ResetView();
    // Compared exactly: the reset has to restore the starting position itself, not come close by
    // undoing the pan.
    EXPECT_EQ(eye->localPosition, (Vec3{0, 0, 10}));
}

TEST_F(OrbitCamera, ADragThatStartsOnAControlIsTheControls) {
    const Vec3 start = eye->localPosition;
    DragWith("", {140, 110}, {300, 200}); // the button's centre is at canvas (140, 110)
    EXPECT_EQ(eye->localPosition, start);
    DragWith("", {640, 400}, {100, 0});
    EXPECT_NE(eye->localPosition, start) << "the next drag off the control turns it";
}

TEST_F(OrbitCamera, PitchAndDistanceStayWithinTheirLimitsHoweverFarTheDrag) {
    orbit->minPitch = -30;
    orbit->maxPitch = 60;
    orbit->minDistance = 4;
    orbit->maxDistance = 20;
    // The drags run in turn on one camera, each starting where the last one ended, so "down" has
    // to cross the whole pitch range. With 8 steps, 4000 pixels is 500 a step, which also tests
    // large single moves.
    const struct {
        const char* name;
        bool zoom;
        float dy; // canvas pixels, y down
    } drags[] = {{"up", false, 4000}, {"down", false, -4000}, {"up_again", false, 4000},
                 {"in", true, 40000}, {"out", true, -40000},  {"in_again", true, 40000}};
    for (const auto& d : drags) {
        SCOPED_TRACE(d.name);
        DragWith(d.zoom ? Input::kMouseRight : std::string(), {200, 400}, {0, d.dy}, 8);
        EXPECT_GE(orbit->pitch(), orbit->minPitch - 0.01f);
        EXPECT_LE(orbit->pitch(), orbit->maxPitch + 0.01f);
        EXPECT_GE(orbit->originDistance, orbit->minDistance - 0.01f);
        EXPECT_LE(orbit->originDistance, orbit->maxDistance + 0.01f);
        // When a limit cuts the zoom short, the position and the stored distance must still match.
        EXPECT_NEAR(Distance(eye->localPosition, orbit->originPosition), orbit->originDistance,
                    0.01f);
        EXPECT_GT(eye->localRotation.Rotate({0, 1, 0}).y, 0) << "never upside down";
    }
    // The first drag brings the pitch to one limit and the second to the other. The third then
    // spans the full range, 60 - (-30) = 90 degrees. fabs leaves open which limit `low` turned out
    // to be.
    DragWith("", {200, 400}, {0, 4000}, 8);
    DragWith("", {200, 400}, {0, -4000}, 8);
    const float low = orbit->pitch();
    DragWith("", {200, 400}, {0, 4000}, 8);
    EXPECT_NEAR(std::fabs(orbit->pitch() - low), 90, 0.05f) << "from one limit to the other";
}

TEST_F(OrbitCamera, ADragTurnsAsFarAtAnyFrameRate) {
    DragWith("", {200, 400}, {120, -90}, 6, 1.0 / 60);
    const Vec3 at60 = eye->localPosition;
    // Both drags must start from the same view, or the end positions could not be compared.
    orbit->ResetView();
    // The same pointer path with frames three times as long. Turning by pixels times frame time
    // would end somewhere else.
    DragWith("", {200, 400}, {120, -90}, 6, 1.0 / 20);
    EXPECT_NEAR(Distance(eye->localPosition, at60), 0, 1e-3f) << "20 frames a second as 60";
}

} // namespace
} // namespace gild::test
