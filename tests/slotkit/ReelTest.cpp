// The kit's reels and machine layout on the real slot screen, driven frame by frame.

#include <engine/Node.h>
#include <slotkit/SlotGame.h>
#include <slotkit/UISGReel.h>
#include <slotkit/VexaObjectPool.h>
#include <support/GameFixture.h>

#include <gtest/gtest.h>

namespace {

using Vexa::SlotGame;
using Vexa::UISGReel;

enum : int32_t { Cherry = 0, Lemon = 1, Orange = 2, Plum = 3, Seven = 6, Wild = 7, WildFC = 12 };
constexpr float kFrame = 1.0f / 60.0f;

class ReelTest : public gild::test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        LoadScene("SlotGame");
        RunFrames(2);
        game = SlotGame::instance;
        ASSERT_NE(game, nullptr);
        step = game->SymbolSizePlusMargin;
    }

    // The distance a reel has scrolled since (spins, y) was noted.
    float Scrolled(const UISGReel& r, int32_t spins0, float y0) const {
        return static_cast<float>(r.SpinCount - spins0) * step + (y0 - r.tr->localPosition.y);
    }

    // Spins reel 0 up to top speed, hands it `result` and tells it to stop.
    UISGReel& SpinAndStop(const std::vector<int32_t>& result, bool anticipation) {
        UISGReel& r = *game->Reels[0];
        r.Spin();
        for (int i = 0; i < 60; ++i) {
            r.Move(kFrame);
        }
        EXPECT_EQ(r.Speed, game->SpeedMax);
        r.ApplyResult(result);
        if (anticipation) {
            r.MinimumRotateDistance = game->MinimumRotateDistancePredict;
        }
        r.Stop();
        return r;
    }

    void Land(UISGReel& r) {
        for (int i = 0; i < 2000 && !r.Completed(); ++i) {
            r.Move(kFrame);
        }
        ASSERT_TRUE(r.Completed());
    }

    SlotGame* game = nullptr;
    float step = 0;
};

// After the stop command a reel runs its minimum distance (640, or 4000 on an anticipation
// reel), then one random symbol and the first result symbol enter from the top.
TEST_F(ReelTest, RunsTheMinimumDistanceBeforeTheResultEnters) {
    for (const bool anticipation : {false, true}) {
        SCOPED_TRACE(anticipation ? "anticipation" : "ordinary");
        UISGReel& r = SpinAndStop({Cherry, Lemon, Orange}, anticipation);
        const float minimum = anticipation ? 4000.0f : 640.0f;
        const int32_t spins0 = r.SpinCount;
        const float y0 = r.tr->localPosition.y;
        while (r.StopOffset < 0) {
            r.Move(kFrame);
        }
        const float run = Scrolled(r, spins0, y0);
        EXPECT_GE(run, minimum + step);
        EXPECT_LE(run, minimum + 2 * step + game->SpeedMax * kFrame);
        EXPECT_EQ(r.shown[3], Cherry) << "the first result symbol is in the top slot";
        Land(r);
    }
}

// The landed window shows the result bottom to top; the reel sinks DampingHeight below rest
// and reports Completed only once the spring-back has ended at y = 0.
TEST_F(ReelTest, LandsOnTheResultAndCompletesAfterTheSpringBack) {
    UISGReel& r = SpinAndStop({Seven, Plum, Lemon}, false);
    float lowest = 0;
    bool sawDamping = false;
    while (r.InSpin) {
        EXPECT_FALSE(r.Completed());
        r.Move(kFrame);
        lowest = std::min(lowest, r.tr->localPosition.y);
        sawDamping = sawDamping || r.InDamping;
    }
    EXPECT_TRUE(r.Completed());
    EXPECT_TRUE(sawDamping);
    EXPECT_LT(lowest, -game->DampingHeight);
    EXPECT_FLOAT_EQ(game->DampingHeight, 0.4f * static_cast<float>(game->SymbolSize));
    EXPECT_EQ(r.tr->localPosition.y, 0.0f);
    EXPECT_EQ((std::vector<int32_t>{r.shown[0], r.shown[1], r.shown[2]}),
              (std::vector<int32_t>{Seven, Plum, Lemon}));
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(r.Symbols[static_cast<size_t>(j)]->localPosition.y,
                  r.SymbolPos[static_cast<size_t>(j)].y);
        EXPECT_EQ(r.Symbols[static_cast<size_t>(j)]->name(), "Symbol" + std::to_string(j));
    }
}

// A long frame moves the reel as a 0.1 s frame does.
TEST_F(ReelTest, LongFramesAreCappedAtATenthOfASecond) {
    UISGReel& a = *game->Reels[1];
    UISGReel& b = *game->Reels[2];
    a.Spin();
    b.Spin();
    a.Move(0.5f);
    b.Move(0.1f);
    EXPECT_EQ(a.Speed, b.Speed);
    EXPECT_EQ(a.Speed, game->Acceleration * 0.1f);
    EXPECT_EQ(a.tr->localPosition.y, b.tr->localPosition.y);
    EXPECT_EQ(a.SpinCount, b.SpinCount);
}

// A WildFC cell shows a plain wild, and one overlay rests centred on the window; it leaves
// after the first RowCount shifts of the next spin.
TEST_F(ReelTest, FullColumnOverlayCoversTheWindowUntilTheNextSpinMovesOn) {
    UISGReel& r = SpinAndStop({Cherry, WildFC, Lemon}, false);
    Land(r);
    EXPECT_EQ(r.shown[1], Wild);
    ASSERT_NE(r.SymbolFC, nullptr);
    EXPECT_EQ(r.SymbolFC->localPosition.y, 0.0f);
    EXPECT_EQ(r.SymbolFC->SiblingIndex(), static_cast<int>(r.tr->children().size()) - 1);

    r.Spin();
    while (r.SpinCount < 2) {
        r.Move(kFrame);
        ASSERT_NE(r.SymbolFC, nullptr);
    }
    while (r.SpinCount < 3) {
        r.Move(kFrame);
    }
    EXPECT_EQ(r.SymbolFC, nullptr);
}

// A table that lost its Wild turns a WildFC cell into no symbol: the reel logs it and
// leaves the slot empty instead of drawing an invalid index.
TEST_F(ReelTest, AWildFCWithoutAWildDrawsNothing) {
    game->Symbols[Wild].type = Vexa::SymbolType::Normal;
    UISGReel& r = SpinAndStop({Cherry, WildFC, Lemon}, false);
    Land(r);
    EXPECT_EQ(r.FinalValues[1], -1);
    EXPECT_EQ(r.shown[1], -1);
    EXPECT_EQ(r.Symbols[1], nullptr);
    EXPECT_EQ(r.shown[0], Cherry);
}

// Reel and row counts are clamped, and every reel and slot sits where the layout puts it.
TEST_F(ReelTest, LayoutClampsCountsAndPlacesReelsAndSlots) {
    struct Case {
        int reels, rows, wantReels, wantRows, size, margin;
    };
    for (const Case c :
         {Case{12, 2, 10, 3, 160, 25}, Case{1, 9, 3, 7, 100, 10}, Case{4, 5, 4, 5, 120, 0}}) {
        SCOPED_TRACE(std::to_string(c.reels) + "x" + std::to_string(c.rows));
        game->SetReelCount(c.reels);
        game->SetRowCount(c.rows);
        game->SetSymbolSize(c.size);
        game->SetMarginSize(c.margin);
        ASSERT_EQ(static_cast<int>(game->Reels.size()), c.wantReels);
        EXPECT_EQ(game->ReelCount, c.wantReels);
        EXPECT_EQ(game->RowCount, c.wantRows);
        const float s = static_cast<float>(c.size + c.margin);
        for (int x = 0; x < c.wantReels; ++x) {
            const UISGReel& r = *game->Reels[static_cast<size_t>(x)];
            EXPECT_EQ(r.node().name(), "Reel" + std::to_string(x));
            EXPECT_FLOAT_EQ(r.node().localPosition.x, -(c.wantReels - 1) * s / 2 + x * s);
            ASSERT_EQ(r.SymbolPos.size(), static_cast<size_t>(c.wantRows + 1));
            for (int j = 0; j <= c.wantRows; ++j) {
                EXPECT_FLOAT_EQ(r.SymbolPos[static_cast<size_t>(j)].y,
                                -(c.wantRows - 1) * s / 2 + j * s);
                ASSERT_NE(r.Symbols[static_cast<size_t>(j)], nullptr);
                EXPECT_FLOAT_EQ(r.Symbols[static_cast<size_t>(j)]->localPosition.y,
                                r.SymbolPos[static_cast<size_t>(j)].y);
            }
        }
    }
}

} // namespace
