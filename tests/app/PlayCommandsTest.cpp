// A script's click is a player's click: it fails when the press never reached the control,
// and says what took it.

#include "app/PlayCommands.h"

#include "app/Script.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Presentation.h"
#include "engine/ui/UiBuild.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

namespace gild::test {
namespace {

// Opens a full-screen blocker a number of frames after it starts, as a pop-up that arrives
// between a script queueing its click and the press.
class LatePopUp : public Behaviour {
public:
    Node* blocker = nullptr;
    int afterFrames = 0;
    void OnFrame() override {
        if (afterFrames-- == 0) {
            blocker->SetActive(true);
        }
    }
};

class ScriptClick : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        presentation = std::make_unique<Presentation>(engine(), RendererDef{.headless = true});
        Node* canvas = ui::Canvas(engine(), "Canvas");
        Button* build = ui::Button(canvas, "Build", {}, {0, 0}, {200, 80}, "Build");
        build->onClick.AddListener([this] { ++built; });
        Node* top = ui::Canvas(engine(), "PopUps", 10);
        ui::Image(top, "Away", {}, {0, 0}, {1280, 720})->node().SetActive(false);
        popUp = top->Add<LatePopUp>();
        popUp->blocker = top->Find("Away");
    }
    void TearDown() override {
        engine().DestroyAll();
        presentation.reset();
        EngineFixture::TearDown();
    }
    // Runs a script to its end; the failure, or "" when it passed.
    std::string Run(const std::string& text) {
        ScriptRunner runner(engine(), "s.txt");
        AddPlayCommands(runner, engine(), *presentation);
        std::string error;
        EXPECT_TRUE(runner.Load(text, error)) << error;
        for (int i = 0; i < 100; ++i) {
            const auto status = runner.BeforeFrame();
            if (status != ScriptRunner::Status::Running) {
                return runner.failure();
            }
            RunFrames(1);
        }
        ADD_FAILURE() << "the script did not end";
        return "";
    }

    std::unique_ptr<Presentation> presentation;
    LatePopUp* popUp = nullptr;
    int built = 0;
};

TEST_F(ScriptClick, AClickThatReachesItsControlPasses) {
    popUp->afterFrames = 1000;
    EXPECT_EQ(Run("click Canvas/Build\nframes 1\n"), "");
    EXPECT_EQ(built, 1);
}

TEST_F(ScriptClick, APopUpThatOpensUnderThePressTakesTheReleaseAndTheScriptFails) {
    popUp->afterFrames = 1; // opens in the frame of the press, before the release
    EXPECT_THAT(Run("frames 1\nclick Canvas/Build\nframes 5\n"),
                ::testing::AllOf(::testing::StartsWith("s.txt:2: click Canvas/Build"),
                                 ::testing::HasSubstr("taken by PopUps/Away")));
    EXPECT_EQ(built, 0);
}

TEST_F(ScriptClick, AClickOnANodeAlreadyCoveredFailsAtOnce) {
    popUp->blocker->SetActive(true);
    popUp->afterFrames = -1;
    EXPECT_THAT(Run("click Canvas/Build\n"), ::testing::HasSubstr("covered by PopUps/Away"));
}

} // namespace
} // namespace gild::test
