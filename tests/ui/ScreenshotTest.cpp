// What the player sees: a fixture screen drawn offscreen by the software renderer matches
// the checked-in picture within a small per-pixel tolerance. Set GILD_UPDATE_GOLDEN=1 to
// write the picture anew after a deliberate change of the look.

#include "UiFixture.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"

#include <SDL.h>
#include <SDL_image.h>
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

SDL_Surface* Load(const std::filesystem::path& p) {
    SDL_Surface* raw = IMG_Load(p.string().c_str());
    if (!raw) {
        return nullptr;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    return s;
}

class Screenshot : public UiFixture {};

TEST_F(Screenshot, FixtureScreenMatchesTheCheckedInPicture) {
    LoadScene(BuildFixture);
    RunFrames(2);
    const auto shot = dataDir() / "fixture.png";
    presentation->renderer().RequestScreenshot(shot.string());
    RunFrames(1);
    ASSERT_TRUE(std::filesystem::exists(shot));
    const std::filesystem::path golden = std::filesystem::path(GILD_GOLDEN_DIR) / "fixture.png";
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
