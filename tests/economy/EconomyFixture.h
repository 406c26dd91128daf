#pragma once
// The whole game opened on one of the economy's scenes, with the date clock pinned and
// the class-wide values of a fresh run.

#include "economy/TownManager.h"
#include "engine/Scenes.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "platform/Prefs.h"
#include "shell/DateText.h"
#include "support/GameFixture.h"

#include <chrono>

namespace gild::test {

/// A Monday, 25 May 2026, at the given time of day.
inline LocalTime Monday(int hour = 12, int minute = 0) {
    using namespace std::chrono;
    return local_days{year{2026} / May / 25} + hours{hour} + minutes{minute};
}

class EconomyFixture : public GameFixture {
protected:
    void SetUp() override {
        TownManager::newSession = 0;
        GameClock::Set(Monday());
        GameFixture::SetUp();
    }
    void TearDown() override {
        GameFixture::TearDown();
        GameClock::Reset();
    }
    /// Builds a scene and runs its first frame (the scene's start).
    void Open(const std::string& scene) {
        LoadScene(scene);
        RunFrames(1);
    }
    /// Runs a button's action as its click would (for buttons that leave the scene, which
    /// a click through the pointer would leave held by the UI system).
    void Press(const std::string& path) {
        Button* b = At(path)->Get<Button>();
        ASSERT_TRUE(b && b->IsInteractable() && b->node().activeInHierarchy()) << path;
        b->onClick.Invoke();
        RunFrames(1);
    }
    std::string TextAt(const std::string& path) { return At(path)->Get<Text>()->text(); }
    bool Shown(const std::string& path) { return At(path)->activeInHierarchy(); }
    int Stored(const char* key, int def = -1) { return Prefs::GetInt(key, def); }
    int SceneIndex() { return Scenes::Active().index; }
};

} // namespace gild::test
