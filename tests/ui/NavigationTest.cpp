// The back key and the main action: the topmost layer first, then the screen, one act per
// press, and keys nobody declared left to the scripts that read them.

#include "engine/ui/Navigation.h"

#include "UiFixture.h"
#include "engine/Node.h"
#include "engine/RoundInPlay.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace gild::test {
namespace {

// A script that reads the keys itself, as older screens do.
class KeyReader : public Behaviour {
public:
    int escapes = 0, spaces = 0;
    void OnFrame() override {
        // The bool adds 0 or 1, so each counter holds the number of frames in which the script saw
        // that key go down.
        escapes += Input::GetKeyDown("Escape");
        spaces += Input::GetKeyDown("Space");
    }
};

// The log records what navigation acted on, and the reader counts the presses left over for
// scripts. Comparing the two shows whether a press was used, swallowed or passed on.
class NavigationTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        root = engine().CreateNode("Root");
        reader = root->Add<KeyReader>();
    }
    // Left to each test to call, because some need a screen that declares no keys at all.
    ScreenKeys* DeclareScreen() {
        ScreenKeys* keys = root->Add<ScreenKeys>();
        keys->back = [this] { log.push_back("screen back"); };
        keys->mainAction = [this] { log.push_back("screen main"); };
        return keys;
    }
    // A pop-up that closes itself on Escape and confirms on Space.
    BackLayer* OpenLayer(const std::string& name, bool modal = true) {
        Node* n = root->CreateChild(name);
        BackLayer* layer = n->Add<BackLayer>();
        layer->modal = modal;
        // The node and name are captured by value, since the callback runs long after OpenLayer
        // has returned. Closing only deactivates the node, so a test can open the same layer
        // again.
        layer->close = [this, n, name] {
            log.push_back(name + " closed");
            n->SetActive(false);
        };
        layer->mainAction = [this, name] { log.push_back(name + " ok"); };
        return layer;
    }
    void Press(const std::string& key) {
        input().QueueKey(key, true);
        input().QueueKey(key, false);
        RunFrames(2);
    }

    Node* root = nullptr;
    KeyReader* reader = nullptr;
    std::vector<std::string> log;
};

TEST_F(NavigationTest, EscapeClosesTheTopmostLayerOnlyThenGoesBack) {
    DeclareScreen();
    OpenLayer("Shop");
    OpenLayer("Prompt");
    EXPECT_EQ(Navigation::TopLayer()->node().name(), "Prompt");

    // Each press peels off one thing: first Prompt, then Shop, and only with both closed does the
    // third reach the screen.
    Press("Escape");
    Press("Escape");
    Press("Escape");
    EXPECT_EQ(log, (std::vector<std::string>{"Prompt closed", "Shop closed", "screen back"}));
    EXPECT_EQ(reader->escapes, 0) << "a press that was used is not seen again";
    EXPECT_FALSE(Navigation::AnyLayerOpen());
}

TEST_F(NavigationTest, ALayerReopenedBecomesTheTopmost) {
    BackLayer* shop = OpenLayer("Shop");
    OpenLayer("Prompt");
    // Switching Shop off and on puts it above Prompt, which was created later: the topmost layer
    // is the one enabled last, not the one made last.
    shop->node().SetActive(false);
    shop->node().SetActive(true);
    Press("Escape");
    EXPECT_EQ(log, (std::vector<std::string>{"Shop closed"}));
}

TEST_F(NavigationTest, MainKeysGoToTheTopmostModalLayerElseTheScreen) {
    DeclareScreen();
    Press("Space");
    BackLayer* dialog = OpenLayer("Dialog");
    // Confirming does not close the dialog, so it is still open for the Space that follows.
    Press("Return");
    dialog->mainAction = nullptr;
    Press("Space");
    // The dialog has to close before the toast opens; otherwise it would still be the topmost
    // modal layer and keep the key from the screen.
    dialog->node().SetActive(false);
    OpenLayer("Toast", /*modal=*/false)->mainAction = nullptr;
    Press("Keypad Enter");
    // Four presses, three entries: the Space sent to the dialog without a main action leaves no
    // trace.
    EXPECT_EQ(log, (std::vector<std::string>{"screen main", "Dialog ok", "screen main"}))
        << "a modal dialog without an OK swallows the key; a toast lets it through";
    // The swallowed Space is hidden from scripts just like the one that was used.
    EXPECT_EQ(reader->spaces, 0);
}

TEST_F(NavigationTest, AnAdWithoutItsCloseButtonSwallowsEscape) {
    DeclareScreen();
    BackLayer* ad = OpenLayer("Ad");
    // A layer without a close action still counts as topmost, so it uses up the press without
    // doing anything.
    ad->close = nullptr;
    Press("Escape");
    EXPECT_TRUE(log.empty()) << "nothing beneath an ad hears the back key";
    EXPECT_EQ(reader->escapes, 0);
}

TEST_F(NavigationTest, KeysNobodyDeclaredReachTheScriptsThatReadThem) {
    Press("Escape");
    Press("Space");
    ScreenKeys* keys = DeclareScreen();
    // Null callbacks count as not declared: this Escape reaches the reader just as the one sent
    // before any ScreenKeys existed, which makes two.
    keys->back = nullptr;
    Press("Escape");
    EXPECT_EQ(reader->escapes, 2);
    EXPECT_EQ(reader->spaces, 1);
    EXPECT_TRUE(log.empty());
}

TEST_F(NavigationTest, TheLastScreenKeysEnabledSpeaksAndLeavingHandsBack) {
    DeclareScreen();
    Node* other = root->CreateChild("Other");
    ScreenKeys* second = other->Add<ScreenKeys>();
    second->back = [this] { log.push_back("second back"); };
    Press("Escape");
    // Switching the node off is enough to withdraw its keys; the screen declared first answers
    // again without being set anew.
    other->SetActive(false);
    Press("Escape");
    EXPECT_EQ(log, (std::vector<std::string>{"second back", "screen back"}));
}

TEST_F(NavigationTest, ADestroyedLayerIsNoLongerOpen) {
    BackLayer* layer = OpenLayer("Dialog");
    layer->node().Destroy();
    // The layer is looked for only after a frame, once the destruction has taken effect.
    RunFrames(1);
    EXPECT_FALSE(Navigation::AnyLayerOpen());
}

TEST(RoundInPlayTest, CountsEveryHeldTokenOnceWhateverIsMovedOrReset) {
    EXPECT_FALSE(RoundInPlay::Any());
    // An optional lets the test choose when this token begins and ends, apart from any block.
    std::optional<RoundInPlay> spin;
    spin.emplace();
    EXPECT_EQ(RoundInPlay::Count(), 1);
    {
        RoundInPlay roll;
        EXPECT_EQ(RoundInPlay::Count(), 2);
        RoundInPlay moved = std::move(roll);
        EXPECT_EQ(RoundInPlay::Count(), 2) << "a move carries the round, it does not add one";
        // The round that moved held ends here and it takes over the one from spin, so two become
        // one. The end of the block then brings the count to zero.
        moved = std::move(*spin);
        EXPECT_EQ(RoundInPlay::Count(), 1) << "the token moved over is let go";
    }
    EXPECT_EQ(RoundInPlay::Count(), 0);
    // This destroys a token already emptied by the move; it must not count down a second time and
    // go below zero.
    spin.reset();
    EXPECT_EQ(RoundInPlay::Count(), 0);
}

} // namespace
} // namespace gild::test
