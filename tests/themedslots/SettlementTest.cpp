// Every spin of every machine is settled at the bet it was staked at, on the symbols it
// came to rest on, whatever control the player presses while it plays: the credit after
// each spin is the start minus the stakes plus bet × (1 + multipliers) of every resting
// window that won, in memory and on disk.

#include "ThemedFixture.h"
#include "engine/Scenes.h"
#include "themedslots/SlotMachineCore.h"
#include "themedslots/ZombieMenu.h"

#include <cstdint>

namespace gild::test {
namespace {

enum class Press { BetUp, BetDown, MaxBet, Spin, Auto, Leave };

struct Case {
    const char* scene;
    const char* content;
    Press press;
};

std::string Name(const ::testing::TestParamInfo<Case>& info) {
    static const char* names[] = {"BetUp", "BetDown", "MaxBet", "Spin", "Auto", "Leave"};
    return std::string(info.param.scene) + "_" + names[static_cast<int>(info.param.press)];
}

class Settlement : public ThemedFixture, public ::testing::WithParamInterface<Case> {
protected:
    SlotMachineCore* M() {
        if (SlotGameManager::instance) {
            return SlotGameManager::instance;
        }
        return ZombieGameManager::instance;
    }
    void PressOnce(Press p) {
        SlotMachineCore* m = M();
        auto* menu = At("Canvas")->Get<ZombieMenu>();
        auto* line = dynamic_cast<SlotGameManager*>(m);
        auto* zombie = dynamic_cast<ZombieGameManager*>(m);
        switch (p) {
        case Press::BetUp:
            line ? line->Add() : zombie->Add();
            break;
        case Press::BetDown:
            if (zombie) {
                zombie->Minus();
            } else {
                line->Add(); // the line slot's only bet step wraps the bet down
            }
            break;
        case Press::MaxBet:
            m->MaxBet();
            break;
        case Press::Spin:
            m->SpinControl();
            break;
        case Press::Auto:
            if (line) {
                line->autospin_panel();
                line->StartAutoSpin(5);
            } else {
                m->autoSpinsLeft = 5;
            }
            break;
        case Press::Leave:
            menu->home();
            break;
        }
    }
};

TEST_P(Settlement, AControlPressedOnEveryFrameNeverChangesWhatASpinPays) {
    const Case c = GetParam();
    startCredit = 100000;
    Prefs::SetInt("Credit", startCredit);
    Open(c.scene);
    const LineSlotContent content = LineSlotContent::Load(c.content);
    const int sceneIndex = Scenes::Active().index;
    for (SpriteMoving* r : M()->sp) {
        r->Min = 3; // short spins: whole turns of the strips apart, so every stop can come
        r->Max = 3 + static_cast<int>(content.strips[0].size());
    }
    M()->BetLimit = 400;
    M()->autoSpinsLeft = 6; // the machine spins by itself; the test presses the control
    int64_t expected = startCredit;
    int staked = 0, settled = 0;
    int64_t betAtStake = 0;
    // What a spin pays, from where the strips stand (they rest from the stop until the
    // spin is settled, and nothing may move them before).
    auto payoutAt = [&](const std::array<int, 5>& stops) -> int64_t {
        const WindowResult r =
            LineSlotOdds::Evaluate(LineSlotOdds::WindowAt(content.strips, stops), content.lines);
        const int64_t tenths = std::lround(r.sum * 10);
        return r.winningLines > 0 ? betAtStake + betAtStake * tenths / 10 : 0;
    };
    std::array<int, 5> resting{};
    for (int frame = 0; frame < 60 * 40 && settled < 5; ++frame) {
        // The way out is pressed on every frame of a spin; the others on every frame.
        if (c.press != Press::Leave || M()->InPlay()) {
            PressOnce(c.press);
        }
        RunFrames(1);
        if (Scenes::Active().index != sceneIndex) {
            // Only the way out changes the scene, and only once the spin was settled.
            ASSERT_EQ(c.press, Press::Leave);
            ASSERT_EQ(staked, 1);
            if (settled == 0) {
                expected += payoutAt(resting);
                settled = 1;
            }
            break;
        }
        SlotMachineCore* m = M();
        const bool settledNow = m->SettledSpins() > settled;
        if (settledNow) {
            ++settled;
            const SlotWindow w = LineSlotOdds::WindowAt(content.strips, resting);
            expected += payoutAt(resting);
            for (size_t k = 0; k < 15; ++k) {
                EXPECT_EQ(m->LastSpin().grid[k], w[k % 5][k / 5]) << "spin " << settled;
            }
            EXPECT_EQ(m->LastSpin().bet, betAtStake) << "spin " << settled;
        }
        if (m->StakedSpins() > staked) {
            ASSERT_EQ(m->StakedSpins(), staked + 1);
            ASSERT_EQ(settled, staked) << "a spin began before the last one was settled";
            ASSERT_TRUE(m->InPlay());
            ++staked;
            betAtStake = m->bet();
            expected -= betAtStake;
        }
        if (settledNow) {
            // The payout and any stake of this frame (a settled spin may be followed at
            // once by the next) are both in the credit, in memory and on disk.
            EXPECT_EQ(m->credit(), expected)
                << "spin " << settled << ": bet " << m->LastSpin().bet << " paid "
                << m->LastSpin().payout << " multiplier tenths " << m->LastSpin().multiplierTenths;
            EXPECT_EQ(Stored("Credit"), expected) << "spin " << settled;
        }
        // Where the strips stand after this frame (a spin settled in the next frame may
        // start the following one in that frame, so its resting place is read here).
        for (size_t i = 0; i < 5; ++i) {
            resting[i] = Advance(*m->sp[i], static_cast<int>(content.strips[i].size()));
        }
    }
    RunFrames(2);
    EXPECT_EQ(Stored("Credit"), expected);
    EXPECT_EQ(OnDisk("Credit"), expected);
    EXPECT_GE(settled, 1);
    if (c.press != Press::Leave) {
        EXPECT_EQ(settled, 5);
    }
}

INSTANTIATE_TEST_SUITE_P(Machines, Settlement,
                         ::testing::Values(Case{"LineSlot", "lucky_sevens", Press::BetUp},
                                           Case{"LineSlot", "lucky_sevens", Press::MaxBet},
                                           Case{"LineSlot", "lucky_sevens", Press::Spin},
                                           Case{"LineSlot", "lucky_sevens", Press::Auto},
                                           Case{"LineSlot", "lucky_sevens", Press::Leave},
                                           Case{"ZombieSlot", "zombie_slot", Press::BetUp},
                                           Case{"ZombieSlot", "zombie_slot", Press::BetDown},
                                           Case{"ZombieSlot", "zombie_slot", Press::MaxBet},
                                           Case{"ZombieSlot", "zombie_slot", Press::Spin},
                                           Case{"ZombieSlot", "zombie_slot", Press::Leave},
                                           Case{"PharaohsGold", "pharaohs_gold", Press::MaxBet},
                                           Case{"PharaohsGold", "pharaohs_gold", Press::Spin},
                                           Case{"DragonPearl", "dragon_pearl", Press::BetUp},
                                           Case{"DragonPearl", "dragon_pearl", Press::Leave}),
                         Name);

} // namespace
} // namespace gild::test

namespace gild::test {
namespace {

class ExactCredit : public ThemedFixture, public ::testing::WithParamInterface<Case> {
protected:
    SlotMachineCore* M() {
        if (SlotGameManager::instance) {
            return SlotGameManager::instance;
        }
        return ZombieGameManager::instance;
    }
    /// One spin of `bet` that comes to rest on a window `want` accepts, settled.
    void SpinTo(const LineSlotContent& c, const std::function<bool(const WindowResult&)>& want) {
        ASSERT_TRUE(RunUntil([this] { return !M()->Busy(); }, 5));
        M()->SpinControl();
        ASSERT_TRUE(M()->InPlay());
        for (SpriteMoving* r : M()->sp) {
            r->StopAllRoutines();
        }
        StopAt(M()->sp, M()->Lines, FindStops(c.strips, [&](const SlotWindow& w) {
                   const WindowResult r = LineSlotOdds::Evaluate(w, c.lines);
                   return r.bonusSymbols < 3 && r.miniSymbols < 3 && r.mini2Symbols < 3 && want(r);
               }));
        const int before = M()->SettledSpins();
        ASSERT_TRUE(RunUntil([&] { return M()->SettledSpins() > before; }, 3));
    }
};

TEST_P(ExactCredit, EveryBalanceTheWalletHoldsStaysExactThroughAStakeAndAWin) {
    const Case c = GetParam();
    const LineSlotContent content = LineSlotContent::Load(c.content);
    constexpr int64_t kTop = 2147483647;
    struct Balance {
        int64_t start;
        int64_t afterStake; // a 100 stake, no win
        int64_t afterWin;   // then a 100 stake that pays 130 (sum 0.3)
    };
    const Balance balances[] = {
        {16777216, 16777116, 16777146},     {16777217, 16777117, 16777147},
        {100000000, 99999900, 99999930},    {2147483547, 2147483447, 2147483477},
        {kTop - 10, kTop - 110, kTop - 80}, {kTop, kTop - 100, kTop - 70},
    };
    for (const Balance& b : balances) {
        startCredit = -1;
        Prefs::SetInt("Credit", static_cast<int32_t>(b.start));
        Open(c.scene);
        ASSERT_EQ(M()->credit(), b.start);
        ASSERT_EQ(M()->bet(), 100);
        SpinTo(content, [](const WindowResult& r) { return r.winningLines == 0; });
        EXPECT_EQ(M()->credit(), b.afterStake) << b.start;
        EXPECT_EQ(Stored("Credit"), b.afterStake) << b.start;
        SpinTo(content, [](const WindowResult& r) {
            return r.winningLines == 1 && std::fabs(r.sum - 0.3f) < 1e-4f;
        });
        EXPECT_EQ(M()->credit(), b.afterWin) << b.start;
        EXPECT_EQ(Stored("Credit"), b.afterWin) << b.start;
    }
}

TEST_P(ExactCredit, AWinAtTheWalletsTopIsHeldThereInMemoryAndOnDisk) {
    const Case c = GetParam();
    const LineSlotContent content = LineSlotContent::Load(c.content);
    constexpr int64_t kTop = 2147483647;
    startCredit = -1;
    Prefs::SetInt("Credit", static_cast<int32_t>(kTop - 20));
    Open(c.scene);
    SpinTo(content, [](const WindowResult& r) {
        return r.winningLines == 1 && std::fabs(r.sum - 0.3f) < 1e-4f;
    });
    EXPECT_EQ(M()->credit(), kTop);
    EXPECT_EQ(Stored("Credit"), kTop);
}

INSTANTIATE_TEST_SUITE_P(Machines, ExactCredit,
                         ::testing::Values(Case{"LineSlot", "lucky_sevens", Press::Spin},
                                           Case{"ZombieSlot", "zombie_slot", Press::Spin}),
                         Name);

} // namespace
} // namespace gild::test
