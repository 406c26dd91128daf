#pragma once
// The whole game opened on the home scene, with handles on the menu and its sounds.

#include "engine/Presentation.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"
#include "platform/Prefs.h"
#include "shell/NewMenuManager.h"
#include "shell/TableGameRequest.h"
#include "shell/musicnotdestroy.h"
#include "support/GameFixture.h"

namespace gild::test {

class HomeFixture : public GameFixture {
protected:
    /// Each test is a fresh run of the game: the menu's class-wide values start over.
    void SetUp() override {
        NewMenuManager::firsttime = 0;
        NewMenuManager::fromslot = 0;
        musicnotdestroy::bgOn = 1;
        TableGameRequest::Take();
        GameFixture::SetUp();
        TakeTodaysRewards();
    }
    /// The daily bonus strip finished and every weekday's login gold taken, so the
    /// rewards' pop-ups stay closed and the gold is the menu's own (tests of the rewards
    /// are in tests/economy).
    static void TakeTodaysRewards() {
        Prefs::SetInt("firsttime", 1);
        Prefs::SetInt("LastClaimedDay", 6);
        Prefs::SetInt("DayClaimed_6", 1);
        for (const char* day : {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}) {
            Prefs::SetInt(day, 1);
        }
    }
    /// Builds the home scene and runs its first frame (the menu's start).
    void OpenHome() {
        LoadScene("Home");
        RunFrames(1);
    }
    /// Loads the home scene again (a later visit in the same run). The pointer is moved
    /// off every element first: the UI system keeps the element under the pointer across
    /// a scene load (see the report on UiSystem), so it must be none.
    void ReloadHome() {
        Input& in = runtime().presentation().input();
        in.QueuePointer({640, 4}, Input::PointerAction::Move);
        RunFrames(1);
        LoadScene("Home");
        RunFrames(1);
    }
    /// Runs a button's action as its click would, for buttons that open another scene
    /// (a click through the pointer would leave the UI system holding the old scene's
    /// element under the pointer).
    void Press(const std::string& path) {
        Button* b = At(path)->Get<Button>();
        ASSERT_TRUE(b && b->IsInteractable() && b->node().activeInHierarchy()) << path;
        b->onClick.Invoke();
        RunFrames(1);
    }
    NewMenuManager* Menu() { return At("MenuManager")->Get<NewMenuManager>(); }
    AudioSource* SourceAt(const std::string& path) { return At(path)->Get<AudioSource>(); }
    bool Playing(const std::string& path) { return SourceAt(path)->isPlaying(); }
    bool Shown(const std::string& path) { return At(path)->activeInHierarchy(); }
};

} // namespace gild::test
