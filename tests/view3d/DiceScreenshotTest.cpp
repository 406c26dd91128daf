// What the player sees of the 3D view: the dice fixture drawn offscreen by the software
// renderer matches the checked-in picture within a small per-pixel tolerance. Set
// GILD_UPDATE_GOLDEN=1 to write the picture anew after a deliberate change of the look.

#include "DiceScene.h"
#include "engine/view3d/Camera3D.h"
#include "engine/view3d/View3D.h"
#include "ui/UiFixture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdlib>
#include <filesystem>

namespace gild::test {
namespace {

SDL_Surface* Load(const std::filesystem::path& p) {
    SDL_Surface* raw = IMG_Load(p.string().c_str());
    if (!raw) {
        return nullptr;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    return s;
}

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
    const std::filesystem::path golden = std::filesystem::path(GILD_GOLDEN_DIR) / "dice.png";
    if (std::getenv("GILD_UPDATE_GOLDEN")) {
        std::filesystem::copy_file(shot, golden, std::filesystem::copy_options::overwrite_existing);
        GTEST_SKIP() << "wrote " << golden;
    }
    SDL_Surface* a = Load(shot);
    SDL_Surface* b = Load(golden);
    ASSERT_TRUE(a && b) << "cannot read " << golden;
    ASSERT_EQ(a->w, b->w);
    ASSERT_EQ(a->h, b->h);
    int off = 0;
    double total = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* pa = reinterpret_cast<const uint8_t*>(a->pixels) + y * a->pitch;
        const auto* pb = reinterpret_cast<const uint8_t*>(b->pixels) + y * b->pitch;
        for (int x = 0; x < a->w * 4; x += 4) {
            int worst = 0;
            for (int c = 0; c < 3; ++c) {
                const int d = std::abs(pa[x + c] - pb[x + c]);
                worst = std::max(worst, d);
                total += d;
            }
            off += worst > 24 ? 1 : 0;
        }
    }
    const double pixels = static_cast<double>(a->w) * a->h;
    EXPECT_LT(off / pixels, 0.002) << off << " pixels differ clearly; see " << shot;
    EXPECT_LT(total / (pixels * 3), 1.0) << "mean difference per channel";
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
}

} // namespace
} // namespace gild::test
