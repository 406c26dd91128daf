#include <engine/Presentation.h>
#include <engine/ui/UiBuild.h>
#include <engine/ui/UiSystem.h>
#include <platform/MemoryPrefStore.h>
#include <platform/Prefs.h>
#include <slotkit/VexaSetting.h>
#include <support/EngineFixture.h>

#include <gtest/gtest.h>

namespace {

using Vexa::VexaSetting;

class VexaSettingTest : public gild::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        gild::Prefs::Install(&store_);
        // The class-wide settings as a new run starts them.
        VexaSetting::MusicVolume = 100;
        VexaSetting::SoundVolume = 100;
        VexaSetting::bFirstRun = false;
        VexaSetting::StageRunCount = 0;
        VexaSetting::ShowInstruction = 100;
    }
    void TearDown() override {
        EngineFixture::TearDown();
        gild::Prefs::Install(nullptr);
    }

    // A kit scene: one node with the settings component.
    void LoadKitScene() {
        LoadScene([](gild::Engine& e) { e.CreateNode("Settings")->Add<VexaSetting>(); });
    }
    // Leaving the kit: the scene is torn down, which saves.
    void LeaveKitScene() {
        LoadScene([](gild::Engine& e) { e.CreateNode("Elsewhere"); }, 1, "Elsewhere");
    }

    gild::MemoryPrefStore store_;
};

TEST_F(VexaSettingTest, FirstRunStoresTheDefaults) {
    LoadKitScene();
    EXPECT_TRUE(VexaSetting::bFirstRun);
    EXPECT_EQ(VexaSetting::MusicVolume, 100);
    EXPECT_EQ(VexaSetting::SoundVolume, 100);
    EXPECT_EQ(gild::Prefs::GetInt("MusicVolume", -1), 100);
    EXPECT_EQ(gild::Prefs::GetInt("SoundVolume", -1), 100);
    EXPECT_EQ(gild::Prefs::GetInt("StageRunCount", -1), 0);
    EXPECT_EQ(gild::Prefs::GetInt("ShowInstruction", -1), 100);
    EXPECT_EQ(VexaSetting::Gold.Current(), 1000);
    EXPECT_FALSE(gild::Prefs::HasKey("Credit")) << "the kit never writes the shared wallet";
}

TEST_F(VexaSettingTest, LaterRunReadsTheSavedSettings) {
    gild::Prefs::SetInt("MusicVolume", 0);
    gild::Prefs::SetInt("SoundVolume", 100);
    gild::Prefs::SetInt("StageRunCount", 7);
    gild::Prefs::SetInt("ShowInstruction", 3);
    gild::Prefs::SetInt("Credit", 52000);
    LoadKitScene();
    EXPECT_FALSE(VexaSetting::bFirstRun);
    EXPECT_EQ(VexaSetting::MusicVolume, 0);
    EXPECT_EQ(VexaSetting::SoundVolume, 100);
    EXPECT_EQ(VexaSetting::StageRunCount, 7);
    EXPECT_EQ(VexaSetting::ShowInstruction, 3);
    // The display counts from the starting 1000 up to the stored balance.
    EXPECT_EQ(VexaSetting::Gold.Current(), 1000);
    EXPECT_EQ(VexaSetting::Gold.Target(), 52000);
    RunFrames(120);
    EXPECT_EQ(VexaSetting::Gold.Current(), 52000);
    EXPECT_FALSE(VexaSetting::Gold.InChange());
}

TEST_F(VexaSettingTest, FirstKitVisitKeepsCreditEarnedElsewhere) {
    gild::Prefs::SetInt("Credit", 300000); // the town or a themed slot stored it
    LoadKitScene();
    EXPECT_TRUE(VexaSetting::bFirstRun);
    EXPECT_EQ(VexaSetting::Gold.Target(), 300000);
    EXPECT_EQ(gild::Prefs::GetInt("Credit", -1), 300000);
}

// The kit's balance is a sandbox: what is won, lost or bought there never reaches the
// shared wallet, however the kit is left, and the next visit starts from the wallet again.
TEST_F(VexaSettingTest, KitBalanceIsNeverWrittenBack) {
    gild::Prefs::SetInt("MusicVolume", 100);
    gild::Prefs::SetInt("Credit", 5000);
    LoadKitScene();
    VexaSetting::Gold.ChangeDelta(-250);    // a bet
    VexaSetting::Gold.ChangeDelta(1234.75); // a win
    VexaSetting::Gold.ChangeDelta(2000000); // bought in the kit's shop
    VexaSetting::Save();
    EXPECT_EQ(gild::Prefs::GetInt("Credit", -1), 5000);
    LeaveKitScene();
    EXPECT_EQ(gild::Prefs::GetInt("Credit", -1), 5000);
    EXPECT_EQ(VexaSetting::instance, nullptr);

    LoadKitScene();
    RunFrames(120);
    EXPECT_EQ(VexaSetting::Gold.Current(), 5000);
}

TEST_F(VexaSettingTest, LargeBalancesReadExactly) {
    gild::Prefs::SetInt("MusicVolume", 100);
    gild::Prefs::SetInt("Credit", 123456789); // not a float: the nearest is 123456792
    LoadKitScene();
    EXPECT_EQ(VexaSetting::Gold.Target(), 123456789);
    LeaveKitScene();

    gild::Prefs::SetFloat("Credit", 2500.75f); // a float under the key still reads
    LoadKitScene();
    EXPECT_EQ(VexaSetting::Gold.Target(), 2500.75);
}

// Save outside a kit scene stores the settings and leaves the wallet alone.
TEST_F(VexaSettingTest, SaveWithoutAKitSceneLeavesCreditAlone) {
    LoadKitScene();
    LeaveKitScene();
    gild::Prefs::SetInt("Credit", 777); // another screen changed the wallet
    VexaSetting::MusicVolume = 0;
    VexaSetting::Save();
    EXPECT_EQ(gild::Prefs::GetInt("Credit", -1), 777);
    EXPECT_EQ(gild::Prefs::GetInt("MusicVolume", -1), 0);
}

class MakeUIInsideScreenTest : public gild::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        presentation_ =
            std::make_unique<gild::Presentation>(engine(), gild::RendererDef{.headless = true});
    }
    void TearDown() override {
        presentation_.reset();
        EngineFixture::TearDown();
    }

    // An element of `size` at `position` from the canvas centre (y up), in a `scale`d panel.
    gild::RectTransform* Element(gild::Vec2 position, gild::Vec2 size, float scale = 1) {
        gild::Node* canvas = gild::ui::Canvas(engine(), "Canvas");
        gild::Node* panel = gild::ui::Group(canvas, "Panel", {}, {1280, 720});
        panel->localScale = {scale, scale, 1};
        return gild::UiRect(gild::ui::Group(panel, "Tip", position, size));
    }
    gild::Vec2 Moved(gild::RectTransform* r) const {
        return {r->node().localPosition.x, r->node().localPosition.y};
    }

    std::unique_ptr<gild::Presentation> presentation_;
};

TEST_F(MakeUIInsideScreenTest, FirstCornerOutsideDecidesTheShift) {
    struct Row {
        const char* what;
        gild::Vec2 position, size;
        bool moves;
        gild::Vec2 after;
        bool settled = true; // inside after one call
    };
    // The canvas is 1280 x 720: x from -640 to 640 and y from -360 to 360 around the centre.
    const Row rows[] = {
        {"inside", {0, 0}, {200, 100}, false, {0, 0}},
        {"touching the edges", {540, 310}, {200, 100}, false, {540, 310}},
        {"30 past the left edge", {-570, 0}, {200, 100}, true, {-540, 0}},
        {"past the right edge", {600, 0}, {200, 100}, true, {540, 0}},
        {"past the bottom", {0, -340}, {200, 100}, true, {0, -310}},
        {"past the top", {0, 350}, {200, 100}, true, {0, 310}},
        {"past the left and the bottom", {-600, -340}, {200, 100}, true, {-540, -310}},
        // Only the first corner outside decides: the element is still out on the right.
        {"past the right and the top", {600, 350}, {200, 100}, true, {600, 310}, false},
    };
    for (const Row& r : rows) {
        gild::RectTransform* tip = Element(r.position, r.size);
        EXPECT_EQ(VexaSetting::MakeUIInsideScreen(tip), r.moves) << r.what;
        EXPECT_NEAR(Moved(tip).x, r.after.x, 1e-3) << r.what;
        EXPECT_NEAR(Moved(tip).y, r.after.y, 1e-3) << r.what;
        EXPECT_EQ(VexaSetting::MakeUIInsideScreen(tip), !r.settled) << r.what << ": again";
    }
}

TEST_F(MakeUIInsideScreenTest, ShiftIsInTheParentsUnits) {
    // In a panel scaled by 2 the tip is 200 wide with its left edge 60 past the canvas
    // edge: 60 canvas pixels are 30 of the panel's.
    gild::RectTransform* tip = Element({-300, 0}, {100, 50}, 2);
    EXPECT_TRUE(VexaSetting::MakeUIInsideScreen(tip));
    EXPECT_NEAR(Moved(tip).x, -270, 1e-3);
    presentation_->ui().LayoutAll();
    EXPECT_NEAR(tip->canvasRect().Bounds()[0], 0, 1e-3) << "its left edge is on the canvas edge";
}

} // namespace
