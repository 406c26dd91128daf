// Turned text lands where its element is: the glyphs of a label turned a quarter turn
// stand in a tall box centred on the element, in the UI and in the world alike.

#include "UiFixture.h"
#include "engine/render/TextMesh.h"

#include <SDL.h>
#include <SDL_image.h>

namespace gild::test {
namespace {

struct Box {
    int left = 100000, top = 100000, right = -1, bottom = -1;
    float cx() const { return (left + right) / 2.0f; }
    float cy() const { return (top + bottom) / 2.0f; }
    int w() const { return right - left; }
    int h() const { return bottom - top; }
};

// The box around every bright pixel of a screenshot.
Box BrightBox(const std::filesystem::path& png) {
    Box b;
    SDL_Surface* raw = IMG_Load(png.string().c_str());
    SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (raw) {
        SDL_FreeSurface(raw);
    }
    if (!s) {
        return b;
    }
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                            y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            if (((row[x] >> 8) & 0xff) > 200) { // green channel: white text on the dark clear
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
            }
        }
    }
    SDL_FreeSurface(s);
    return b;
}

class TurnedText : public UiFixture {
protected:
    Box Shoot() {
        RunFrames(2);
        const auto shot = dataDir() / "turned.png";
        presentation->renderer().RequestScreenshot(shot.string());
        RunFrames(1);
        return BrightBox(shot);
    }
};

TEST_F(TurnedText, AQuarterTurnedLabelStandsOnItsElement) {
    Node* canvas = ui::Canvas(engine(), "Canvas");
    Text* t = ui::Text(canvas, "Label", "WWWWWWWW", {300, -100}, {400, 60}, 40, Color::White,
                       FontFace::SansBold);
    t->node().SetLocalAngle(90);
    const Box b = Shoot();
    ASSERT_GE(b.right, 0) << "nothing drawn";
    EXPECT_GT(b.h(), 3 * b.w()) << "a quarter turn stands the line upright";
    EXPECT_NEAR(b.cx(), 640 + 300, 6);
    EXPECT_NEAR(b.cy(), 360 + 100, 6);
}

TEST_F(TurnedText, AQuarterTurnedTextMeshStandsOnItsNode) {
    Node* n = engine().CreateNode("Number");
    n->localPosition = {-4, 1, 0}; // 72 pixels a unit: canvas (352, 288)
    n->SetLocalAngle(90);
    n->AddWith<TextMesh>([](TextMesh& m) {
        m.text = "WWWWWW";
        m.characterSize = 0.8f;
    });
    const Box b = Shoot();
    ASSERT_GE(b.right, 0) << "nothing drawn";
    EXPECT_GT(b.h(), 3 * b.w());
    EXPECT_NEAR(b.cx(), 352, 6);
    EXPECT_NEAR(b.cy(), 288, 6);
}

} // namespace
} // namespace gild::test
