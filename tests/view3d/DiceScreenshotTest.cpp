// What the player sees of the 3D view: the dice fixture drawn offscreen by the software
// renderer matches the checked-in picture within a small per-pixel tolerance. Set
// GILD_UPDATE_GOLDEN=1 to write the picture anew after a deliberate change of the look.

#include "DiceScene.h"
#include "engine/view3d/Camera3D.h"
#include "engine/view3d/View3D.h"
#include "support/Golden.h"
#include "ui/UiFixture.h"

#include <cstdlib>
#include <filesystem>

namespace gild::test {
namespace {

class DiceScreenshot : public UiFixture {};

TEST_F(DiceScreenshot, TwoDiceOnTheTableMatchTheCheckedInPicture) {
    DiceScene scene;
    LoadScene([&](Engine& e) { scene = BuildDiceScene(e); });
    RunFrames(2);
    // Both dice are in the picture, their top faces fully inside it.
    for (Node* die : scene.dice) {
        ASSERT_TRUE(scene.camera->WorldToCanvas(die->WorldPosition() + Vec3{0, 0.5f, 0}));
    }
    const auto shot = dataDir() / "dice.png";
    presentation->renderer().RequestScreenshot(shot.string());
    RunFrames(1);
    ASSERT_TRUE(std::filesystem::exists(shot));
    GILD_EXPECT_GOLDEN(shot, std::filesystem::path(GILD_GOLDEN_DIR) / "dice.png");
}

} // namespace
} // namespace gild::test
