// The perspective mapping: where world points land on the canvas for a camera pose, field
// of view and viewport, and which points are not seen at all.

#include "engine/view3d/Camera3D.h"
#include "engine/view3d/Projection3D.h"
#include "physics/CaseName.h"
#include "support/EngineFixture.h"

#include <cmath>
#include <optional>

namespace gild::test {
namespace {

// Half the height of a 60 degree view at distance 1, so at distance d the top edge lies d * kTan30
// above the axis. kProjectCases reads this while it is being initialised, so it has to stay
// defined above the table.
const float kTan30 = std::tan(30 * kDegToRad);

struct ProjectCase {
    const char* name;
    Vec3 eye;    // the camera's position
    Vec3 target; // what it looks at
    float fieldOfView;
    Viewport3D viewport;
    Vec3 point;
    std::optional<Vec2> expected; // none: not seen
};

// The cases expect the default viewport to span 1280 by 720, with its centre at (640, 360).
const Viewport3D kCanvas{};
// Left, top, width, height: the centre is (100 + 400 / 2, 50 + 300 / 2) = (300, 200) and the
// bottom left corner (100, 350).
const Viewport3D kRegion{100, 50, 400, 300};

// The field of view is vertical and canvas y grows downwards. At 90 degrees the half height at
// distance 5 is 5 * tan 45 = 5, so a point 2.5 below the axis lands half of 360 under the centre,
// at y = 540. A camera looking along -x has -z on its right, hence 640 + 360 for a point at z = -5
// * kTan30. The near and far cases rely on the camera's default planes, which the test leaves
// alone.
const ProjectCase kProjectCases[] = {
    {"straight ahead lands at the centre", {}, {0, 0, -1}, 60, kCanvas, {0, 0, -5}, Vec2{640, 360}},
    {"top edge at half the field of view",
     {},
     {0, 0, -1},
     60,
     kCanvas,
     {0, 5 * kTan30, -5},
     Vec2{640, 0}},
    {"right edge is wider by the aspect",
     {},
     {0, 0, -1},
     60,
     kCanvas,
     {5 * kTan30 * 1280 / 720, 0, -5},
     Vec2{1280, 360}},
    {"a wider field of view shrinks things",
     {},
     {0, 0, -1},
     90,
     kCanvas,
     {0, -2.5f, -5},
     Vec2{640, 540}},
    {"twice as far, half as far from the centre",
     {},
     {0, 0, -1},
     60,
     kCanvas,
     {0, 5 * kTan30, -10},
     Vec2{640, 180}},
    {"a viewport region keeps its own centre",
     {},
     {0, 0, -1},
     60,
     kRegion,
     {0, 0, -5},
     Vec2{300, 200}},
    {"a viewport region's own aspect",
     {},
     {0, 0, -1},
     60,
     kRegion,
     {-5 * kTan30 * 4 / 3, -5 * kTan30, -5},
     Vec2{100, 350}},
    {"raised camera looking down at its target",
     {0, 6, 5},
     {1, 0, -2},
     60,
     kCanvas,
     {1, 0, -2},
     Vec2{640, 360}},
    {"turned camera sees along its own axis",
     {2, 0, 0},
     {-8, 0, 0},
     60,
     kCanvas,
     {-3, 0, 0},
     Vec2{640, 360}},
    {"to the camera's right",
     {2, 0, 0},
     {-8, 0, 0},
     60,
     kCanvas,
     {-3, 0, -5 * kTan30},
     Vec2{640 + 360, 360}},
    {"behind the camera is not seen", {}, {0, 0, -1}, 60, kCanvas, {0, 0, 5}, std::nullopt},
    {"nearer than the near plane", {}, {0, 0, -1}, 60, kCanvas, {0, 0, -0.05f}, std::nullopt},
    {"beyond the far plane", {}, {0, 0, -1}, 60, kCanvas, {0, 0, -150}, std::nullopt},
    {"beside the camera", {2, 0, 0}, {-8, 0, 0}, 60, kCanvas, {2, 0, -5}, std::nullopt},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ProjectCase.
void PrintTo(const ProjectCase& c, std::ostream* os) {
    *os << c.name;
}

// The TEST_F below shares this fixture but runs without a parameter, so GetParam must not be
// called there or in a common SetUp.
class Projection : public EngineFixture, public ::testing::WithParamInterface<ProjectCase> {};

TEST_P(Projection, MapsWorldPointsOntoTheViewport) {
    const ProjectCase& c = GetParam();
    Camera3D* camera = nullptr;
    LoadScene([&](Engine& e) {
        Node* eye = e.CreateNode("Camera");
        eye->localPosition = c.eye;
        camera = eye->Add<Camera3D>();
        camera->fieldOfView = c.fieldOfView;
        camera->viewport = c.viewport;
        // Aimed last, since the direction to the target depends on the position set above.
        camera->LookAt(c.target);
    });
    const std::optional<Vec2> got = camera->WorldToCanvas(c.point);
    // Stops on a mismatch, so c.expected is known to hold a value wherever got does.
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (got) {
        EXPECT_NEAR(got->x, c.expected->x, 0.01f);
        EXPECT_NEAR(got->y, c.expected->y, 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Projection, ::testing::ValuesIn(kProjectCases), CaseName{});

// A camera under a parent that is turned: LookAt still aims it in world space.
TEST_F(Projection, LookAtAimsInWorldSpaceUnderATurnedParent) {
    Camera3D* camera = nullptr;
    LoadScene([&](Engine& e) {
        Node* rig = e.CreateNode("Rig");
        // Turned about all three axes, so the eye's local position and rotation both differ from
        // its world ones.
        rig->localRotation = Quat::Euler(20, 70, -10);
        Node* eye = rig->CreateChild("Camera");
        eye->localPosition = {1, 2, 3};
        camera = eye->Add<Camera3D>();
        camera->LookAt({4, -1, 2});
    });
    const std::optional<Vec2> got = camera->WorldToCanvas({4, -1, 2});
    ASSERT_TRUE(got);
    EXPECT_NEAR(got->x, 640, 0.05f);
    EXPECT_NEAR(got->y, 360, 0.05f);
    // Up stays up: a point above the target is drawn above it.
    EXPECT_LT(camera->WorldToCanvas({4, 0, 2})->y, 360);
}

} // namespace
} // namespace gild::test
