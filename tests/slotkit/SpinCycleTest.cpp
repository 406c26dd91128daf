// The kit's spin cycle played through the real engine on the slot screen, and the object
// pool the reels draw their images from.

#include <engine/Log.h>
#include <engine/Node.h>
#include <engine/ui/Image.h>
#include <engine/ui/Polyline.h>
#include <engine/ui/RectTransform.h>
#include <slotkit/SceneSlotGame.h>
#include <slotkit/SlotGame.h>
#include <slotkit/UISGReel.h>
#include <slotkit/VexaObjectPool.h>
#include <support/GameFixture.h>

#include <gtest/gtest.h>

namespace {

using Vexa::SlotGame;
using Vexa::SlotReturnCode;
using Vexa::VexaObjectPool;

class SpinCycleTest : public gild::test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        LoadScene("SlotGame");
        RunFrames(2);
        game = SlotGame::instance;
        ASSERT_NE(game, nullptr);
        game->rngType = Vexa::RNGType::MersenneTwister;
        game->SeedSources(2024);
        game->Gold = 100000;
        game->LineSet(static_cast<int>(game->Lines.size()));
    }

    // Plays one spin from the request to the end of its presentation.
    void PlayOut() {
        ASSERT_TRUE(RunUntil([&] { return !game->InSpin && !game->InResult; }, 60));
    }

    SlotGame* game = nullptr;
};

// Spin to the end of the win-line show: the machine pays exactly what CheckSpinWin pays for
// the grid it landed on, the reels show that grid, and each winning line is shown with its
// polyline through the symbol centres and its symbols pulsing.
TEST_F(SpinCycleTest, APlayedSpinPaysWhatTheEvaluationOfItsGridPays) {
    int wins = 0;
    for (int spin = 0; spin < 40 && wins < 2; ++spin) {
        const float before = game->Gold;
        ASSERT_EQ(game->Spin(), SlotReturnCode::Success);
        EXPECT_EQ(game->Gold, before - game->TotalBet);
        ASSERT_TRUE(RunUntil([&] { return !game->InSpin; }, 30));

        // The window shows the grid, bottom row first on every reel.
        std::vector<int32_t> grid = game->Deck;
        const auto rows = static_cast<size_t>(game->RowCount);
        for (size_t x = 0; x < game->Reels.size(); ++x) {
            for (size_t y = 0; y < rows; ++y) {
                EXPECT_EQ(game->Reels[x]->shown[y], grid[x * rows + y])
                    << "reel " << x << " row " << y;
            }
        }
        Vexa::SlotEngine same = *game; // the same tables, evaluated apart
        Vexa::GameResult expected;
        expected.Line = game->Line;
        expected.RealBet = game->RealBet;
        same.CheckSpinWin(grid, expected);
        EXPECT_EQ(game->gameResult.SpinWin, expected.SpinWin);
        EXPECT_EQ(game->Gold, before - game->TotalBet + expected.SpinWin);
        ASSERT_EQ(game->gameResult.Wins.size(), expected.Wins.size());
        if (expected.Wins.empty()) {
            PlayOut();
            continue;
        }
        ++wins;
        ASSERT_TRUE(RunUntil([&] { return game->InSplashShow && game->SplashActive == 2; }, 10));
        // Half-way through the first line's first pulse.
        RunFor(0.3);
        const Vexa::WinItem& w = game->gameResult.Wins[0];
        const Vexa::Line& line = game->Lines[static_cast<size_t>(w.Line)];
        ASSERT_EQ(game->line->points.size(), game->Reels.size() + 2);
        EXPECT_EQ(game->line->color.a, 1.0f);
        for (size_t x = 0; x < game->Reels.size(); ++x) {
            const int row = line.Slots[x];
            const gild::Vec2 centre = game->CellPosition(static_cast<int>(x), row);
            EXPECT_EQ(game->line->points[x + 1].x, centre.x);
            EXPECT_EQ(game->line->points[x + 1].y, centre.y);
            if (static_cast<int>(x) < w.Matches) {
                const Vexa::UISGReel& r = *game->Reels[x];
                const gild::Node* image =
                    r.SymbolFC ? r.SymbolFC : r.Symbols[static_cast<size_t>(row)];
                EXPECT_GT(image->localScale.x, 1.1f)
                    << "the winning symbol on reel " << x << " pulses";
            }
        }
        PlayOut();
        EXPECT_EQ(game->line->color.a, 0.0f) << "the line is hidden when the show ends";
    }
    EXPECT_EQ(wins, 2) << "the seeded source gives winning spins";
}

// Free spins take no stake and are never refused for a low balance; a paid spin needs its
// stake, also the first one after a series.
TEST_F(SpinCycleTest, PaidSpinsNeedTheStakeFreeSpinsDoNot) {
    struct Case {
        const char* name;
        int32_t count, total;
        float gold;
        SlotReturnCode answer;
        float goldAfter;
    };
    const float stake = game->TotalBet;
    const Case cases[] = {
        {"paid spin covered", 0, 0, stake, SlotReturnCode::Success, 0},
        {"paid spin short", 0, 0, stake - 1, SlotReturnCode::NoGold, stake - 1},
        {"free spin with nothing left", 3, 10, 0, SlotReturnCode::Success, 0},
        {"first spin after a series, short", 11, 10, stake - 1, SlotReturnCode::NoGold, stake - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->gameResult.ResetGame();
        game->gameResult.FreeSpinCount = c.count;
        game->gameResult.FreeSpinTotalCount = c.total;
        game->Gold = c.gold;
        EXPECT_EQ(game->Spinable(), c.answer == SlotReturnCode::Success);
        EXPECT_EQ(game->Spin(), c.answer);
        EXPECT_EQ(game->Gold, c.goldAfter);
        EXPECT_GE(game->Gold, 0.0f);
        if (c.answer == SlotReturnCode::Success) {
            EXPECT_EQ(game->Spin(), SlotReturnCode::InSpin);
            PlayOut();
        }
    }
}

// Two scatters on the reels already passed make every later reel run the anticipation
// distance; the first of them is marked.
TEST_F(SpinCycleTest, TwoScattersLengthenTheLaterReels) {
    const int32_t scatter = game->GetSymbolIdxByType(Vexa::SymbolType::Scatter);
    for (size_t i = 0; i < game->Symbols.size(); ++i) {
        auto& f = game->Symbols[i].frequency;
        f.fill(0);
        if (static_cast<int32_t>(i) == scatter) {
            f[0] = 1; // reel 0 is all scatters
        }
        if (i == 0) {
            f.fill(1);
            f[0] = 0; // the other reels all cherries
        }
    }
    ASSERT_EQ(game->Spin(), SlotReturnCode::Success);
    game->ApplyResult();
    EXPECT_EQ(game->Reels[0]->MinimumRotateDistance, 640.0f);
    EXPECT_FALSE(game->Reels[0]->bSlotIndicateFirst);
    for (size_t x = 1; x < game->Reels.size(); ++x) {
        EXPECT_EQ(game->Reels[x]->MinimumRotateDistance, 4000.0f) << "reel " << x;
        EXPECT_EQ(game->Reels[x]->bSlotIndicateFirst, x == 1);
    }
    PlayOut();
}

// Once the pools are warm a spin creates no symbol image: every image comes from the pool.
TEST_F(SpinCycleTest, WarmPoolsCreateNothingDuringSpins) {
    ASSERT_EQ(game->Spin(), SlotReturnCode::Success);
    PlayOut();
    const int64_t made = VexaObjectPool::CopiesMade();
    const int64_t spawns = VexaObjectPool::Spawns();
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(game->Spin(), SlotReturnCode::Success);
        PlayOut();
    }
    EXPECT_EQ(VexaObjectPool::CopiesMade(), made);
    EXPECT_GT(VexaObjectPool::Spawns() - spawns, 5 * 5 * 10) << "every shift spawns from the pool";
}

// A symbol's template is a real picture with 20 pooled copies; a path naming no picture
// gets none.
TEST_F(SpinCycleTest, SymbolTemplatesArePooledPictures) {
    for (const Vexa::Symbol& s : game->Symbols) {
        ASSERT_NE(s.templateNode, nullptr) << s.prfab;
        EXPECT_NE(s.templateNode->Get<gild::Image>()->sprite, nullptr);
    }
    Vexa::Symbol missing("slotkit/symbols/no_such_picture", Vexa::SymbolType::Normal, 1, "0");
    EXPECT_EQ(missing.templateNode, nullptr);
    Vexa::Symbol bell("slotkit/symbols/bell", Vexa::SymbolType::Normal, 1, "0");
    ASSERT_NE(bell.templateNode, nullptr);
    EXPECT_GE(VexaObjectPool::IdleCount(bell.templateNode), 1u);
}

// The pool's own rules on a small template.
TEST_F(SpinCycleTest, PoolSpawnsUnspawnsAndSkipsDestroyedCopies) {
    gild::Node* holder = engine().CreateNode("Holder");
    gild::Node* t = holder->CreateChild("Coin");
    t->SetActive(false);
    gild::UiRect(t)->SetSize(10, 10);
    VexaObjectPool::CreatePool(t, 20);
    EXPECT_EQ(VexaObjectPool::IdleCount(t), 20u);

    gild::Log::StartCapture();
    std::vector<gild::Node*> out;
    for (int i = 0; i < 21; ++i) {
        out.push_back(VexaObjectPool::Spawn(t, holder, {1, 2, 0}));
    }
    EXPECT_EQ(gild::Log::CountCaptured(gild::LogLevel::Info, "SpawnInstantiate:Coin"), 1);
    EXPECT_TRUE(out[0]->activeSelf());
    EXPECT_EQ(out[0]->parent(), holder);
    EXPECT_EQ(out[0]->localPosition.y, 2.0f);
    for (gild::Node* n : out) {
        VexaObjectPool::Unspawn(n);
    }
    EXPECT_EQ(VexaObjectPool::IdleCount(t), 21u);
    EXPECT_FALSE(out[0]->activeSelf());
    EXPECT_EQ(out[0]->WorldPosition().x, 10000.0f);

    // A destroyed idle copy is skipped.
    gild::Node* a = VexaObjectPool::Spawn(t, holder);
    VexaObjectPool::Unspawn(a);
    a->Destroy();
    RunFrames(1);
    EXPECT_EQ(VexaObjectPool::IdleCount(t), 20u);
    gild::Node* b = VexaObjectPool::Spawn(t, holder);
    EXPECT_TRUE(b->activeInHierarchy());

    // Something the pool never handed out is destroyed.
    gild::Node* stranger = holder->CreateChild("Stranger");
    VexaObjectPool::Unspawn(stranger);
    EXPECT_TRUE(stranger->destroyPending());
}

} // namespace
