// The dice table's manager: its bet field starts at 1000, its win screen closes, and each
// face picker opens in place of the dice.

#include "casino/Game3Manager.h"

#include "engine/Node.h"
#include "engine/ui/InputField.h"
#include "support/EngineFixture.h"

namespace gild::test {
namespace {

// Tests the manager on a small scene built by hand, with no game content behind it. SetUp creates
// the nodes, wires them into the manager's public fields and runs one frame, so each test starts
// from an initialised table with both pickers hidden. The tests then call the manager's methods
// directly and read the nodes' active flags.
class Game3Table : public EngineFixture {
protected:
    // Owned by the scene; once another scene is loaded this pointer must not be used.
    Game3Manager* manager = nullptr;

    void SetUp() override {
        EngineFixture::SetUp();
        LoadScene([this](Engine& e) {
            Node* panel = e.CreateNode("BigOrSmall");
            manager = panel->Add<Game3Manager>();
            manager->inputField = e.CreateNode("Bet", panel)->Add<InputField>();
            manager->goldScrn = e.CreateNode("WinScreen", panel);
            manager->dice1SelectionPanel = e.CreateNode("Picker1", panel);
            manager->dice2SelectionPanel = e.CreateNode("Picker2", panel);
            manager->dices = e.CreateNode("Dices", panel);
            // Hidden at the start, so that a picker found active later was opened by the call
            // under test.
            manager->dice1SelectionPanel->SetActive(false);
            manager->dice2SelectionPanel->SetActive(false);
        });
        RunFrames(1);
    }
};

TEST_F(Game3Table, StartsWithABetOfOneThousandAndTakesTheSlot) {
    EXPECT_EQ(manager->inputField->text(), "1000");
    EXPECT_EQ(Game3Manager::instance, manager);
}

TEST_F(Game3Table, TheSlotIsFreedWithItsScene) {
    // Loading a second scene destroys the first one, and the static slot must not keep pointing at
    // the destroyed manager.
    LoadScene([](Engine& e) { e.CreateNode("Elsewhere"); }, 1, "Elsewhere");
    RunFrames(1);
    EXPECT_EQ(Game3Manager::instance, nullptr);
}

TEST_F(Game3Table, TheWinScreenCloses) {
    // Opened by hand first, so that the toggle has something to close.
    manager->goldScrn->SetActive(true);
    manager->goldScrnToggle();
    EXPECT_FALSE(manager->goldScrn->activeSelf());
}

struct PickerCase {
    const char* name;
    // 1 or 2; another value would run the second selector and then fail both picker checks.
    int die;
};

class FacePicker : public Game3Table, public ::testing::WithParamInterface<PickerCase> {};

TEST_P(FacePicker, OpensInPlaceOfTheDice) {
    if (GetParam().die == 1) {
        manager->dice1Selector();
    } else {
        manager->dice2Selector();
    }
    // Comparing with the die number checks both sides at once: the chosen picker is open and the
    // other one stays closed.
    EXPECT_EQ(manager->dice1SelectionPanel->activeSelf(), GetParam().die == 1);
    EXPECT_EQ(manager->dice2SelectionPanel->activeSelf(), GetParam().die == 2);
    EXPECT_FALSE(manager->dices->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Dice, FacePicker,
                         ::testing::Values(PickerCase{"die_1", 1}, PickerCase{"die_2", 2}),
                         [](const auto& c) { return std::string(c.param.name); });

} // namespace
} // namespace gild::test
