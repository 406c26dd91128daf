// The keys of the themed screens: Escape does what each screen's home or back button does,
// Space plays, a dialog takes Escape first, and a spin in play keeps the screen until it
// is settled.

#include "ThemedFixture.h"
#include "engine/Scenes.h"

namespace gild::test {
namespace {

class ThemedKeys : public ThemedFixture {};

TEST_F(ThemedKeys, EscapeInEveryThemedScreenDoesWhatItsHomeOrBackButtonDoes) {
    struct Case {
        const char* scene;
        const char* leadsTo;
    };
    const Case cases[] = {
        {"ZombieSlot", "Home"},   {"LineSlot", "Home"},     {"PharaohsGold", "Home"},
        {"DragonPearl", "Home"},  {"ZombieMini", "Home"},   {"DigitMini", "Home"},
        {"Bella Mini", "Home"},   {"Pinata", "Home"},       {"Alice", "Home"},
        {"BellNAntonie", "Home"}, {"SlotLobby", "Loading"},
    };
    for (const Case& c : cases) {
        Prefs::SetInt("welcome", 1);
        Open(c.scene);
        RunFor(1.0); // past any opening cover
        Key("Escape");
        ASSERT_TRUE(RunUntil([&] { return Scenes::Active().name == c.leadsTo; }, 2)) << c.scene;
    }
}

TEST_F(ThemedKeys, SpaceSpinsAndEscapeWaitsForTheSpinToBeSettled) {
    for (const char* scene : {"LineSlot", "ZombieSlot", "DragonPearl"}) {
        Open(scene);
        SlotMachineCore* m = SlotGameManager::instance
                                 ? static_cast<SlotMachineCore*>(SlotGameManager::instance)
                                 : ZombieGameManager::instance;
        const int64_t before = m->credit();
        Key("Space");
        ASSERT_TRUE(m->InPlay()) << scene;
        EXPECT_EQ(m->credit(), before - 100);
        Key("Escape");
        RunFrames(2);
        EXPECT_EQ(Scenes::Active().name, scene) << "the spin is still being played";
        ASSERT_TRUE(RunUntil([] { return Scenes::Active().name == "Home"; }, 6)) << scene;
        EXPECT_EQ(Stored("Credit"), OnDisk("Credit"));
    }
}

TEST_F(ThemedKeys, ADialogTakesEscapeBeforeTheScreen) {
    Open("LineSlot");
    Click("Canvas/MainPanel/Controls/PayTable");
    EXPECT_TRUE(Active("Canvas/PayoutPanel"));
    Key("Escape");
    RunFrames(1);
    EXPECT_FALSE(Active("Canvas/PayoutPanel"));
    EXPECT_EQ(Scenes::Active().name, "LineSlot");
    // A bonus round is played out: Escape waits, Space spins the wheel.
    At("Canvas/WheelPanel")->SetActive(true);
    At("Canvas/MainPanel")->SetActive(false);
    RunFrames(1);
    Key("Escape");
    RunFrames(2);
    EXPECT_EQ(Scenes::Active().name, "LineSlot");
    EXPECT_TRUE(Active("Canvas/WheelPanel"));
}

} // namespace
} // namespace gild::test
