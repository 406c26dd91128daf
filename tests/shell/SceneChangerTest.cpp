/*
 * Runs the components that change scenes against small registered scenes and a simulated clock,
 * and checks which scene is active before and after each delay. A test builds scene 0 around one
 * component through Start, presses its action where it has one, then advances frames or seconds.
 * The scene to return to travels through the stored key lastscene, and scene 1 is the home that
 * the startup loaders and the back action fall back on.
 */
#include "engine/Time.h"
#include "platform/Prefs.h"
#include "shell/DDOL.h"
#include "shell/Load.h"
#include "shell/LoadSceneScript.h"
#include "shell/SceneManagment.h"
#include "shell/loaad.h"
#include "support/EngineFixture.h"

namespace gild {
namespace {

// Scenes 0 (where the changers sit), 1, 5 and 6, each an empty scene of that name.
class SceneChangerTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        for (int index : {1, 5, 6}) {
            engine().registry().Add({index, "Scene" + std::to_string(index), {}, [](Engine& e) {
                                         e.CreateNode("Content");
                                     }});
        }
    }
    template <class T>
    T* Start(const std::function<void(T&)>& init = {}) {
        T* made = nullptr;
        // Built straight from a local definition: each call's builder is its own.
        const SceneDef start{0, "Start", {}, [&](Engine& e) {
                                 Node* n = e.CreateNode("Changer");
                                 // An init sets fields while the component is being added, ahead
                                 // of the frames in which its delay runs; loaad with k = 1 depends
                                 // on this.
                                 made = init ? n->AddWith<T>(init) : n->Add<T>();
                             }};
        // The builder has to run before LoadNow returns: it captures locals by reference, and the
        // pointer it fills in is returned next.
        engine().LoadNow(start);
        return made;
    }
    int Active() const { return Scenes::Active().index; }
};

TEST_F(SceneChangerTest, SceneManagmentLoadsThreeSecondsAfterThePress) {
    SceneManagment* changer = Start<SceneManagment>();
    RunFrames(1);
    changer->LoadScene(5);
    // 2.9 s and then 0.2 s more bracket the delay of 3 s from both sides.
    RunFor(2.9);
    EXPECT_EQ(Active(), 0);
    RunFor(0.2);
    EXPECT_EQ(Active(), 5);
}

TEST_F(SceneChangerTest, SceneManagmentOpensTheLastChoiceWhenPressedTwice) {
    SceneManagment* changer = Start<SceneManagment>();
    RunFrames(1);
    changer->LoadScene(5);
    RunFor(1.0);
    changer->LoadScene(6);
    // This is 3.5 s after the first press but 2.5 s after the second, so a first timer left
    // running would already have opened scene 5.
    RunFor(2.5);
    EXPECT_EQ(Active(), 0) << "the second press waits its own 3 s";
    RunFor(0.6);
    EXPECT_EQ(Active(), 6);
}

TEST_F(SceneChangerTest, LoadSceneScriptStoresTheSceneLeftAndTheBackActionReturnsThere) {
    LoadSceneScript* slot = Start<LoadSceneScript>();
    RunFrames(1);
    slot->loadScene(6);
    RunFrames(1);
    EXPECT_EQ(Active(), 6);
    EXPECT_EQ(Prefs::GetInt("lastscene", -1), 0);

    // Replaces the 0 that loadScene stored with a scene that is neither the start nor home, so
    // arriving at 5 can only come from the stored value.
    Prefs::SetInt("lastscene", 5);
    LoadSceneScript* back = Start<LoadSceneScript>();
    back->whichSceneLoad();
    // The target is known as soon as the action returns; the scene itself is checked after a
    // frame.
    EXPECT_EQ(back->sceneToGo, 5);
    RunFrames(1);
    EXPECT_EQ(Active(), 5);
}

TEST_F(SceneChangerTest, TheBackActionGoesHomeWhenNothingIsStored) {
    LoadSceneScript* back = Start<LoadSceneScript>();
    back->whichSceneLoad();
    RunFrames(1);
    EXPECT_EQ(Active(), 1);
    EXPECT_FALSE(Prefs::HasKey("lastscene")) << "the back action only reads";
}

TEST_F(SceneChangerTest, StartupLoadersOpenHomeAfterTheirDelays) {
    struct Case {
        const char* what;
        std::function<void()> start;
        // Seconds since the start: home must still be closed at the first and open at the second.
        double before, after;
    };
    const Case cases[] = {
        {"Load", [this] { Start<Load>(); }, 1.95, 2.1},
        {"loaad k=3", [this] { Start<loaad>(); }, 2.95, 3.1},
        {"loaad k=1", [this] { Start<loaad>([](loaad& l) { l.k = 1; }); }, 0.95, 1.1},
    };
    for (const Case& c : cases) {
        // Starting a case loads scene 0 again, which undoes the scene change of the case before.
        c.start();
        RunFor(c.before);
        EXPECT_EQ(Active(), 0) << c.what;
        RunFor(c.after - c.before);
        EXPECT_EQ(Active(), 1) << c.what;
    }
}

TEST_F(SceneChangerTest, loaadPutsTheGameBackToNormalSpeed) {
    // A scale of 0 freezes game time, so loaad has to restore it for a delay counted in that time
    // to end.
    Time::SetScale(0);
    Start<loaad>();
    RunFrames(1);
    EXPECT_EQ(Time::Scale(), 1.0f);
    RunFor(3.1);
    EXPECT_EQ(Active(), 1);
}

TEST_F(SceneChangerTest, DDOLKeepsItsObjectThroughSceneLoads) {
    Start<DDOL>();
    RunFrames(1);
    Scenes::Load(5);
    // Each load gets a frame of its own, so the object has to outlive two scene changes, not one.
    RunFrames(1);
    Scenes::Load(6);
    RunFrames(1);
    EXPECT_EQ(Active(), 6);
    // Changer was built by scene 0 and Content by the scene now open; finding both shows that the
    // kept object lives beside the new scene.
    EXPECT_NE(FindByName("Changer"), nullptr);
    EXPECT_NE(FindByName("Content"), nullptr);
}

} // namespace
} // namespace gild
