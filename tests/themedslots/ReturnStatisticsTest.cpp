// Long statistical check, disabled by default (run it by name, in the Release build):
//   themedslots_tests --gtest_also_run_disabled_tests --gtest_filter='*MeasuredReturn*'
// Each machine plays GILD_THEMED_SPINS (default 2,000) auto spins on its real reels; the
// measured line return (what the settled spins paid over what they staked) must lie within
// three standard errors of the exact return its strips give. Bonus rounds are played out
// as a player would (the wheel spun, a box chosen) and are not part of the line return.

#include "ThemedFixture.h"
#include "app/PlayCommands.h"
#include "engine/Scenes.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "themedslots/Bonus2Manager.h"
#include "themedslots/SpiningManager.h"

#include <cmath>
#include <cstdlib>

namespace gild::test {
namespace {

struct Machine {
    const char* scene;
    const char* content;
};

class MeasuredReturn : public ThemedFixture, public ::testing::WithParamInterface<Machine> {
protected:
    SlotMachineCore* M() {
        if (SlotGameManager::instance) {
            return SlotGameManager::instance;
        }
        return ZombieGameManager::instance;
    }
    /// Plays out a bonus round or offer that holds the auto-spin up.
    void KeepPlaying() {
        if (Node* wheel = NodeAtPath(engine(), "Canvas/WheelPanel");
            wheel && wheel->activeInHierarchy()) {
            wheel->Find("Wheel")->Get<SpiningManager>()->WheelSpin();
        }
        if (Node* boxes = NodeAtPath(engine(), "Canvas/BoxPanel");
            boxes && boxes->activeInHierarchy()) {
            auto* g = boxes->Get<Bonus2Manager>();
            if (g->buttons[0]->interactable) {
                g->guess(0);
            }
        }
        if (Node* mini = NodeAtPath(engine(), "Canvas/MiniPanel"); mini && mini->activeSelf()) {
            mini->SetActive(false); // the offer declined: the zombie slot spins on
        }
        if (auto* z = dynamic_cast<ZombieGameManager*>(M()); z && z->MiniGameBar) {
            z->MiniGameBar->SetFillAmount(0); // no trip to the pattern game mid-measure
        }
    }
};

TEST_P(MeasuredReturn, DISABLED_TwoThousandAutoSpinsReturnWithinThreeStandardErrors) {
    const Machine c = GetParam();
    const char* env = std::getenv("GILD_THEMED_SPINS");
    const int spins = env ? std::atoi(env) : 2000;
    startCredit = 2000000000;
    Prefs::SetInt("Credit", startCredit);
    Open(c.scene);
    // A box guess ends by going to "lastscene": back to this machine, as from its card.
    Prefs::SetInt("lastscene", Scenes::Active().index);
    const LineSlotContent content = LineSlotContent::Load(c.content);
    const double exact = LineSlotOdds::Exact(content.strips, content.lines).lineReturn;
    for (SpriteMoving* r : M()->sp) {
        r->Min = 3; // short spins, every stop still equally likely
        r->Max = 3 + static_cast<int>(content.strips[0].size());
    }
    double sum = 0, sumSq = 0;
    int n = 0;
    while (n < spins) {
        if (M()->autoSpinsLeft == 0) {
            M()->autoSpinsLeft = 50;
        }
        const int before = M()->SettledSpins();
        RunFrames(1);
        KeepPlaying();
        if (M()->SettledSpins() > before) {
            const SpinRecord& s = M()->LastSpin();
            const double x = static_cast<double>(s.payout) / static_cast<double>(s.stake);
            sum += x;
            sumSq += x * x;
            ++n;
        }
        ASSERT_EQ(Scenes::Active().name, c.scene);
    }
    const double mean = sum / n;
    const double se = std::sqrt((sumSq / n - mean * mean) / n);
    std::printf("%s: %d spins, measured line return %.2f %% (SE %.2f %%), exact %.2f %%, "
                "%.2f SE apart\n",
                c.scene, n, 100 * mean, 100 * se, 100 * exact, std::fabs(mean - exact) / se);
    EXPECT_LE(std::fabs(mean - exact), 3 * se);
}

INSTANTIATE_TEST_SUITE_P(Machines, MeasuredReturn,
                         ::testing::Values(Machine{"LineSlot", "lucky_sevens"},
                                           Machine{"ZombieSlot", "zombie_slot"},
                                           Machine{"PharaohsGold", "pharaohs_gold"},
                                           Machine{"DragonPearl", "dragon_pearl"}),
                         [](const ::testing::TestParamInfo<Machine>& i) {
                             return std::string(i.param.scene);
                         });

} // namespace
} // namespace gild::test
