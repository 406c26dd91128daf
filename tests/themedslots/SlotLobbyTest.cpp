// The slot lobby: the coin meter, the welcome screen, the locks and their unlocks, opening a
// machine, and the banner line.

#include "engine/Presentation.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "platform/Prefs.h"
#include "support/GameFixture.h"
#include "themedslots/GlimmerfestTextAnimation.h"
#include "themedslots/LobbyManager.h"
#include "themedslots/SlotGameManager.h"
#include "themedslots/SlotLobbyContent.h"

namespace gild::test {
namespace {

// Opens the lobby scene and compares what the player sees with what is stored. A test usually
// writes its preferences first, then opens the scene with Open or OpenSeen and lets game time run.
// It then clicks nodes or calls LobbyManager directly, and reads back node visibility, texts,
// stored keys and the active scene. Credit, level and lock keys are the state that links the lobby
// to the shop and the machines.
constexpr const char* kMachines = "Canvas/Main/Machines/";

class Lobby : public GameFixture {
protected:
    void SetUp() override {
        // The pointer is static and outlives a test, so it is cleared before the fixture starts;
        // otherwise Manager() could return the lobby of the test before.
        LobbyManager::instance = nullptr;
        GameFixture::SetUp();
    }
    void Open() {
        LoadScene("SlotLobby");
        RunFrames(1);
    }
    /// Past the opening cover (and the welcome screen, already seen).
    void OpenSeen() {
        // The key must be stored before the scene loads, or this would count as a first visit and
        // the welcome screen would cover the main panel.
        Prefs::SetInt("welcome", 1);
        Open();
        RunFor(1.0);
    }
    LobbyManager* Manager() { return LobbyManager::instance; }
    bool Shown(const std::string& path) { return At(path)->activeInHierarchy(); }
    // An absent key reads as -1, so expecting -1 proves that nothing was written, which differs
    // from a stored 0.
    int Stored(const char* key) { return Prefs::GetInt(key, -1); }
    std::string TextAt(const std::string& path) { return At(path)->Get<Text>()->text(); }
    // The inner parentheses make a std::string first, since two plain character pointers cannot be
    // added; Lock(2) gives "Canvas/Main/Machines/Slot2/Lock".
    std::string Lock(int slot) { return kMachines + ("Slot" + std::to_string(slot)) + "/Lock"; }
};

TEST_F(Lobby, AFreshInstallsFirstMeterPaymentStoresTheRefillDefaultPlusOne) {
    Open();
    EXPECT_EQ(Manager()->totalCoins, 0);
    EXPECT_EQ(TextAt("Canvas/Main/Top/Wallet/Amount"), "0");
    RunFor(1.99); // 99 physics steps
    EXPECT_EQ(Stored("Credit"), -1);
    RunFor(0.05); // the 101st step pays
    EXPECT_EQ(Stored("Credit"), 100001);
    EXPECT_EQ(TextAt("Canvas/Main/Top/Wallet/Amount"), "100,001");
    // At 0.02 s a step, 101 steps end at 2.02 s and this point is 2.04 s or slightly later, so the
    // meter has emptied and barely begun its next fill.
    EXPECT_LT(At("Canvas/Main/Meter/Fill")->Get<Image>()->fillAmount(), 0.05f);
}

TEST_F(Lobby, HoldingTheScreenFillsTheMeterTenTimesFaster) {
    Prefs::SetInt("Credit", 500);
    Open();
    // The press is never released, so the pointer stays down for both waits; the coin then comes
    // between 0.15 s and 0.25 s instead of after about 2 s.
    runtime().presentation().input().QueuePointer({640, 700}, Input::PointerAction::Down);
    RunFor(0.15);
    EXPECT_EQ(Stored("Credit"), 500);
    RunFor(0.1);
    EXPECT_EQ(Stored("Credit"), 501);
}

TEST_F(Lobby, TheFirstVisitStoresWelcomeAndShowsTheWelcomeScreenOnce) {
    Open();
    // The key is already stored after the first frame, before the welcome screen has appeared, so
    // a player who quits early is not welcomed again.
    EXPECT_EQ(Stored("welcome"), 1);
    EXPECT_FALSE(Shown("Canvas/Main/PartyText"));
    RunFor(1.1);
    EXPECT_TRUE(Shown("Canvas/WelcomeScreen"));
    EXPECT_FALSE(Shown("Canvas/Main"));
    Click("Canvas/WelcomeScreen/Frame/Body/Play");
    EXPECT_TRUE(Shown("Canvas/Main"));
    EXPECT_TRUE(Shown("Canvas/Main/PartyText"));

    LoadScene("SlotLobby"); // a later visit
    RunFor(1.5);
    EXPECT_FALSE(Shown("Canvas/WelcomeScreen"));
    EXPECT_TRUE(Shown("Canvas/Main/PartyText"));
}

// One row of stored level and lock keys with the visibility they must give. An offer value counts
// only while its lock still covers the slot; in a row where that lock is gone it is not checked.
struct LockCase {
    const char* name;
    int level, lock1, lock2, lock3;
    bool shown1, shown2, shown3; // the lock covers
    bool offer2, offer3;         // the paid unlocks
};

// Slot 1 needs only its key, slot 2 its key and level 10, slot 3 its key and level 25. At level 24
// with lock2 and lock3 both 1, slot 2 is open while slot 3 stays covered.
const LockCase kLocks[] = {
    {"fresh_install", 1, 0, 0, 0, true, true, true, false, false},
    {"bought_below_its_level_stays_locked", 9, 0, 1, 0, true, true, true, false, false},
    {"bought_at_level_ten_opens", 10, 0, 1, 0, true, false, true, true, false},
    {"slot3_opens_without_slot2", 30, 0, 0, 1, true, true, false, true, true},
    {"slot3_waits_for_level_25", 24, 0, 1, 1, true, false, true, true, false},
    {"video_unlock_is_kept", 1, 1, 0, 0, false, true, true, false, false},
};

class LobbyLocks : public Lobby, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LobbyLocks, EachLockOpensByItsKeyFromItsLevel) {
    const LockCase& c = GetParam();
    Prefs::SetInt("Level", c.level);
    Prefs::SetInt("lock1", c.lock1);
    Prefs::SetInt("lock2", c.lock2);
    Prefs::SetInt("lock3", c.lock3);
    OpenSeen();
    EXPECT_EQ(TextAt("Canvas/Main/Top/Level/Text"), "LEVEL " + std::to_string(c.level));
    EXPECT_EQ(Shown(Lock(1)), c.shown1);
    EXPECT_EQ(Shown(Lock(2)), c.shown2);
    EXPECT_EQ(Shown(Lock(3)), c.shown3);
    // The unlock button is a child of the lock, so a hidden lock hides it too and its own state
    // could not be seen.
    if (c.shown2) {
        EXPECT_EQ(Shown(Lock(2) + "/Unlock"), c.offer2);
    }
    if (c.shown3) {
        EXPECT_EQ(Shown(Lock(3) + "/Unlock"), c.offer3);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LobbyLocks, ::testing::ValuesIn(kLocks),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(Lobby, TheLevelBarShowsTheStoredFillOfTheLevel) {
    Prefs::SetInt("Level", 4);
    // The fill is stored under a key that ends in the level number, so level 4 reads LevelBar4.
    Prefs::SetFloat("LevelBar4", 0.25f);
    OpenSeen();
    EXPECT_FLOAT_EQ(At("Canvas/Main/Top/Level/Bar")->Get<Image>()->fillAmount(), 0.25f);
}

TEST_F(Lobby, ExactlyThePriceUnlocksSlotTwoAndLeavesNoCredit) {
    Prefs::SetInt("Level", 10);
    // The price itself is enough: 500000 - 500000 leaves 0, which pins the comparison as
    // inclusive.
    Prefs::SetInt("Credit", 500000);
    OpenSeen();
    Click(Lock(2) + "/Unlock");
    EXPECT_FALSE(Shown(Lock(2)));
    EXPECT_EQ(Stored("lock2"), 1);
    EXPECT_EQ(Stored("Credit"), 0);
    EXPECT_EQ(TextAt("Canvas/Main/Top/Wallet/Amount"), "0");
}

TEST_F(Lobby, TooLittleCreditGoesToTheShopWhoseBackReturnsToTheLobby) {
    Prefs::SetInt("Level", 25);
    // One coin short of the 2000000 price, at the lowest level that offers slot 3, so credit is
    // the sole reason for the refusal.
    Prefs::SetInt("Credit", 1999999);
    OpenSeen();
    At(Lock(3) + "/Unlock")->Get<Button>()->onClick.Invoke();
    RunFrames(1);
    EXPECT_EQ(Scenes::Active().index, 5);
    // 6 is the lobby's own scene index; the shop's Back button goes to the scene stored here.
    EXPECT_EQ(Stored("lastscene"), 6);
    EXPECT_EQ(Stored("lock3"), -1);
    EXPECT_EQ(Stored("Credit"), 1999999);
    RunFrames(2);
    Click("Canvas/Top/Back");
    EXPECT_EQ(Scenes::Active().index, 6);
}

TEST_F(Lobby, APaidUnlockBelowItsLevelIsRefused) {
    Prefs::SetInt("Level", 9);
    Prefs::SetInt("Credit", 900000);
    OpenSeen();
    // Called directly because the button is not offered at level 9. The credit covers the price,
    // so the level check inside the method is what must refuse.
    Manager()->Slot2Unlock(500000);
    EXPECT_EQ(Stored("lock2"), -1);
    EXPECT_EQ(Stored("Credit"), 900000);
    EXPECT_TRUE(Shown(Lock(2)));
}

TEST_F(Lobby, TheVideoRewardOpensSlotOneAndNoVideoServiceSaysSo) {
    OpenSeen();
    Click(Lock(1) + "/Unlock");
    EXPECT_TRUE(Shown("Canvas/Notice")) << "no advertising service in this run";
    EXPECT_TRUE(Shown(Lock(1)));
    // Calling the reward directly stands in for a watched video, as the click above only raised
    // the notice and left the lock in place.
    Manager()->Slot1Unlock(); // what the service calls when the video was watched
    EXPECT_FALSE(Shown(Lock(1)));
    EXPECT_EQ(Stored("lock1"), 1);
}

TEST_F(Lobby, PlayOpensTheMachineBehindTheLoadingBar) {
    OpenSeen();
    Manager()->LoadScenes(8); // any scene of the game loads the same way
    RunFrames(1);
    EXPECT_FALSE(Shown("Canvas/Main"));
    EXPECT_TRUE(Shown("Canvas/LoadingScreen2"));
    // The loading screen shows first and the scene changes later, so the test waits up to 5 s for
    // it rather than a fixed number of frames.
    ASSERT_TRUE(RunUntil([] { return Scenes::Active().index == 8; }, 5));
}

TEST_F(Lobby, DragonPearlsLockBoughtAtLevelTwentyFiveOpensAMachineThatSpins) {
    Prefs::SetInt("Level", 25);
    // The 2000000 price leaves 100, exactly one stake at the machine's opening bet, so the single
    // spin below brings the stored credit to 0.
    Prefs::SetInt("Credit", 2000100);
    OpenSeen();
    Click(Lock(3) + "/Unlock");
    EXPECT_FALSE(Shown(Lock(3)));
    EXPECT_EQ(Stored("lock3"), 1);
    EXPECT_EQ(Stored("Credit"), 100);
    Click(std::string(kMachines) + "Slot3/Play");
    ASSERT_TRUE(RunUntil([] { return Scenes::Active().name == "DragonPearl"; }, 5));
    RunFrames(2);
    ASSERT_NE(SlotGameManager::instance, nullptr);
    EXPECT_EQ(SlotGameManager::amountN, 100);
    SlotGameManager::instance->SpinControl();
    EXPECT_TRUE(SlotGameManager::instance->InPlay());
    EXPECT_EQ(Stored("Credit"), 0);
}

TEST_F(Lobby, EveryCardOpensAMachineOfTheGame) {
    // The built-in list and the list in use are both checked, so a card whose scene number is not
    // registered fails in either, with its name in the message.
    for (const LobbyMachine& m : SlotLobbyContent::BuiltIn().machines) {
        EXPECT_NE(engine().registry().ByIndex(m.scene), nullptr) << m.name;
    }
    for (const LobbyMachine& m : SlotLobbyContent::Get().machines) {
        EXPECT_NE(engine().registry().ByIndex(m.scene), nullptr) << m.name;
    }
}

TEST_F(Lobby, AMachineNotInTheGameYetSaysSoAndTheLobbyStays) {
    OpenSeen();
    Manager()->LoadScenes(77);
    RunFrames(2);
    EXPECT_TRUE(Shown("Canvas/Main"));
    EXPECT_TRUE(Shown("Canvas/Notice"));
    // A further second shows that no delayed load follows the notice.
    RunFor(1);
    EXPECT_EQ(Scenes::Active().name, "SlotLobby");
}

TEST_F(Lobby, TheBannerTypesItsLineAndStartsOverAfterItsInterval) {
    OpenSeen();
    Text* line = At("Canvas/Main/PartyText")->Get<Text>();
    auto* anim = At("Canvas/Main/PartyText")->Get<GlimmerfestTextAnimation>();
    ASSERT_TRUE(RunUntil([&] { return line->text() == anim->fullText; }, 2));
    RunFor(4.5);
    EXPECT_EQ(line->text(), anim->fullText) << "it stays for the interval";
    // By now 5.5 s have passed since the line was complete, so the pause ends somewhere between
    // 4.5 s and 5.5 s.
    RunFor(1.0);
    EXPECT_LT(line->text().size(), anim->fullText.size()) << "and then types it again";
    // rfind with position 0 can match only at the start, so this checks that the partial text is a
    // prefix of the full line.
    EXPECT_EQ(anim->fullText.rfind(line->text(), 0), 0u);
}

} // namespace
} // namespace gild::test
