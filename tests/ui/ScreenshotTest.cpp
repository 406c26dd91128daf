// What the player sees: a fixture screen drawn offscreen by the software renderer matches
// the checked-in picture within a small per-pixel tolerance. Set GILD_UPDATE_GOLDEN=1 to
// write the picture anew after a deliberate change of the look.

#include "UiFixture.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "support/Golden.h"

#include <cstdlib>
#include <filesystem>

namespace gild::test {
namespace {

void BuildFixture(Engine& engine) {
    // World: a coin sprite behind the UI.
    Node* coin = engine.CreateNode("Coin");
    coin->localPosition = {-6, 2.5f, 0};
    coin->AddWith<SpriteRenderer>(
        [](SpriteRenderer& s) { s.sprite = Resources::LoadSprite("ui/coin"); });

    Node* canvas = ui::Canvas(engine, "Canvas");
    ui::Image(canvas, "Panel", Resources::LoadSprite("ui/panel"), {0, 0}, {900, 500}, true);
    ui::Text(canvas, "Title", "Fixture <color=yellow>Screen</color>", {0, 180}, {800, 70}, 44,
             Color::White, FontFace::SerifBold);
    ui::Button(canvas, "Play", Resources::LoadSprite("ui/button_gold"), {-200, 40}, {240, 72},
               "Play");
    ui::Button(canvas, "Quit", Resources::LoadSprite("ui/button_red"), {200, 40}, {240, 72},
               "Quit");
    Image* bar =
        ui::Image(canvas, "Bar", Resources::LoadSprite("ui/bar_fill_green"), {0, -80}, {500, 28});
    bar->type = Image::Type::Filled;
    bar->SetFillAmount(0.4f);
    Image* dial = ui::Image(canvas, "Dial", Resources::White(), {0, -170}, {90, 90});
    dial->color = Color::Rgb(0xe04050);
    dial->type = Image::Type::Filled;
    dial->fillMethod = Image::FillMethod::Radial360;
    dial->SetFillAmount(0.3f);
    Text* body = ui::Text(canvas, "Body", "A line that is long enough to wrap inside its box.",
                          {300, -170}, {260, 90}, 22);
    body->hAlign = HAlign::Left;
}

class Screenshot : public UiFixture {};

TEST_F(Screenshot, FixtureScreenMatchesTheCheckedInPicture) {
    LoadScene(BuildFixture);
    RunFrames(2);
    const auto shot = dataDir() / "fixture.png";
    presentation->renderer().RequestScreenshot(shot.string());
    RunFrames(1);
    ASSERT_TRUE(std::filesystem::exists(shot));
    GILD_EXPECT_GOLDEN(shot, std::filesystem::path(GILD_GOLDEN_DIR) / "fixture.png");
}

TEST_F(Screenshot, ThinnedDrawingStillDrawsEveryFrameAShotAsksFor) {
    LoadScene(BuildFixture);
    Renderer& r = presentation->renderer();
    r.SetDrawEvery(5);
    const uint64_t before = r.framesDrawn();
    RunFrames(10);
    EXPECT_EQ(r.framesDrawn() - before, 2u) << "one frame in five";
    // Asked for off the beat, the next frame is drawn all the same, and whole.
    RunFrames(2);
    const auto shot = dataDir() / "thinned.png";
    r.RequestScreenshot(shot.string());
    RunFrames(1);
    ASSERT_TRUE(std::filesystem::exists(shot));
    GILD_EXPECT_GOLDEN(shot, std::filesystem::path(GILD_GOLDEN_DIR) / "fixture.png");
    r.SetDrawEvery(1);
}

} // namespace
} // namespace gild::test
