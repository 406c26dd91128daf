/*
 * Tests an older sound switch with two images, the background music's volume, and a settings panel
 * that mutes sources by the object they sit under. Switch and panel share the stored "Sound"
 * value, where 1 is on. Prefs go to a CountingPrefStore, which shows what was stored and whether
 * it was saved at once. The switch reaches the music through the static musicnotdestroy::bgOn,
 * which outlives a test.
 */
#include "engine/audio/AudioSource.h"
#include "platform/Prefs.h"
#include "shell/CountingPrefStore.h"
#include "shell/SettingsManager.h"
#include "shell/Soundcontroller.h"
#include "shell/musicnotdestroy.h"
#include "support/EngineFixture.h"

namespace gild {
namespace {

class SoundSwitchTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Prefs::Install(&store);
    }
    void TearDown() override {
        // The engine goes down while the store is still installed, so a pref used during shutdown
        // still finds it. The store must then be uninstalled before this fixture, which owns it,
        // is destroyed.
        EngineFixture::TearDown();
        Prefs::Install(nullptr);
    }
    test::CountingPrefStore store;
};

// --- the old sound switch ----------------------------------------------------------------

struct OldSwitch {
    Soundcontroller* control = nullptr;
    // Active while muted, despite its name.
    Node* on = nullptr;
    // Active while sound is on.
    Node* off = nullptr;
    // Switched off as a whole when muted.
    Node* sounds = nullptr;
};

class OldSwitchTest : public SoundSwitchTest {
protected:
    // `sceneValue` is the switch's own state, where 1 is muted, the reverse of the stored "Sound".
    // Prefs and bgOn must be set before the call, because the switch reads or sets them in the
    // frame run here.
    OldSwitch Build(int sceneValue, bool soundsShown = true) {
        OldSwitch s;
        LoadScene([&](Engine& e) {
            s.on = e.CreateNode("ImageOn");
            s.off = e.CreateNode("ImageOff");
            s.sounds = e.CreateNode("Sounds");
            s.sounds->SetActive(soundsShown);
            s.control = e.CreateNode("Switch")->AddWith<Soundcontroller>([&](Soundcontroller& c) {
                c.soundimageOn = s.on;
                c.soundimageOff = s.off;
                c.sounds = s.sounds;
                c.soundcontrol = sceneValue;
            });
        });
        RunFrames(1);
        return s;
    }
};

TEST_F(OldSwitchTest, StartsFromTheStoredStateOrTheScenesValue) {
    struct Case {
        const char* what;
        std::optional<int> stored;
        int sceneValue;
        bool muted;
    };
    // A stored value wins over the scene's: in the last row the scene says sound, but the stored 0
    // mutes it.
    const Case cases[] = {
        {"nothing stored, scene says sound", {}, 0, false},
        {"nothing stored, scene says muted", {}, 1, true},
        // The switch follows the settings panel's one setting: 1 is sound on.
        {"sound on in the settings", 1, 1, false},
        {"sound off in the settings", 0, 0, true},
    };
    // Nothing removes "Sound" between rows, so the rows with nothing stored must come before those
    // that store it.
    for (const Case& c : cases) {
        if (c.stored) {
            Prefs::SetInt("Sound", *c.stored);
        }
        musicnotdestroy::bgOn = c.muted ? 1 : 0; // the switch must set it either way
        const OldSwitch s = Build(c.sceneValue);
        EXPECT_EQ(s.on->activeSelf(), c.muted) << c.what;
        EXPECT_EQ(s.off->activeSelf(), !c.muted) << c.what;
        EXPECT_EQ(musicnotdestroy::bgOn, c.muted ? 0 : 1) << c.what;
        // Only the muted case is checked, since an unmuted start leaves the sounds as the scene
        // had them.
        if (c.muted) {
            EXPECT_FALSE(s.sounds->activeSelf()) << c.what;
        }
        EXPECT_FALSE(store.HasKey("Sound") && !c.stored) << "starting stores nothing";
    }
}

TEST_F(OldSwitchTest, UnmutedAtStartTheSoundsKeepTheirSceneState) {
    const OldSwitch s = Build(0, false);
    EXPECT_FALSE(s.sounds->activeSelf());
}

TEST_F(OldSwitchTest, TheSwitchFlipsStoresAndDrivesTheMusic) {
    const OldSwitch s = Build(0);
    // Flips soundcontrol from 0 to 1, muted, which is stored the other way round as "Sound" 0.
    s.control->soundOnOff();
    EXPECT_EQ(Prefs::GetInt("Sound", -1), 0) << "muted, the one setting says sound off";
    EXPECT_EQ(musicnotdestroy::bgOn, 0);
    EXPECT_TRUE(s.on->activeSelf());
    EXPECT_FALSE(s.sounds->activeSelf());
    s.control->soundOnOff();
    EXPECT_EQ(Prefs::GetInt("Sound", -1), 1);
    EXPECT_EQ(s.control->soundcontrol, 0);
    EXPECT_EQ(musicnotdestroy::bgOn, 1);
    EXPECT_TRUE(s.off->activeSelf());
    EXPECT_TRUE(s.sounds->activeSelf());
}

// --- background music ----------------------------------------------------------------

TEST_F(SoundSwitchTest, BackgroundMusicVolumeFollowsTheRunWideSwitch) {
    AudioSource* music = nullptr;
    LoadScene([&](Engine& e) {
        Node* n = e.CreateNode("Music");
        music = n->Add<AudioSource>();
        n->AddWith<musicnotdestroy>([&](musicnotdestroy& m) { m.bgmusic = music; });
    });
    RunFrames(1);
    // Needs bgOn to be 1 on entry, as this test does not set it first.
    EXPECT_FLOAT_EQ(music->volume(), 0.6f);
    musicnotdestroy::bgOn = 0;
    RunFrames(1);
    EXPECT_FLOAT_EQ(music->volume(), 0.0f);
    // A static value, put back so that later tests don't start with silent music.
    musicnotdestroy::bgOn = 1;
}

// --- the settings panel --------------------------------------------------------------

struct SettingsScene {
    SettingsManager* settings = nullptr;
    AudioSource* effect = nullptr; // under "Sound", on a hidden child
    AudioSource* tune = nullptr;   // under "Music"
    AudioSource* other = nullptr;  // under neither
};

class SettingsTest : public SoundSwitchTest {
protected:
    // Without the sound objects, `effect` and `tune` stay null, so such a test may use only
    // `other`.
    SettingsScene Build(bool withSoundObjects = true) {
        SettingsScene s;
        LoadScene([&](Engine& e) {
            if (withSoundObjects) {
                Node* hidden = e.CreateNode("Sound")->CreateChild("Voices");
                s.effect = hidden->Add<AudioSource>();
                hidden->SetActive(false);
                s.tune = e.CreateNode("Music")->Add<AudioSource>();
            }
            s.other = e.CreateNode("Elsewhere")->Add<AudioSource>();
            s.settings = e.CreateNode("Settings")->Add<SettingsManager>();
        });
        RunFrames(1);
        return s;
    }
};

TEST_F(SettingsTest, AFreshInstallHasBothOnAndStoresNothing) {
    const SettingsScene s = Build();
    EXPECT_TRUE(s.settings->isSoundOn);
    EXPECT_TRUE(s.settings->isMusicOn);
    EXPECT_FALSE(s.effect->mute());
    EXPECT_FALSE(s.tune->mute());
    // The panel treats a missing key as on, and must not write that default back.
    EXPECT_FALSE(store.HasKey("Sound"));
    EXPECT_FALSE(store.HasKey("Music"));
}

TEST_F(SettingsTest, TogglesStoreSaveAndMuteTheirOwnSources) {
    const SettingsScene s = Build();
    s.settings->ToggleSound();
    EXPECT_EQ(Prefs::GetInt("Sound", -1), 0);
    EXPECT_EQ(store.saves, 1);
    // This store's CommitFrame does nothing, so a key gets into `saved` only through an explicit
    // Save.
    EXPECT_TRUE(store.saved.count("Sound")) << "saved at once, not at the end of the frame";
    EXPECT_TRUE(s.effect->mute()) << "a hidden source under Sound is muted too";
    EXPECT_FALSE(s.tune->mute());
    EXPECT_FALSE(s.other->mute());

    s.settings->ToggleMusic();
    EXPECT_EQ(Prefs::GetInt("Music", -1), 0);
    // The count runs on from the first toggle, so 2 means one save for each.
    EXPECT_EQ(store.saves, 2);
    EXPECT_TRUE(s.tune->mute());
    EXPECT_FALSE(s.other->mute());

    s.settings->ToggleSound();
    EXPECT_EQ(Prefs::GetInt("Sound", -1), 1);
    EXPECT_FALSE(s.effect->mute());
}

TEST_F(SettingsTest, StoredSwitchesMuteTheSceneWhenItStarts) {
    // Stored before Build, because the panel applies the values in its first frame.
    Prefs::SetInt("Sound", 0);
    Prefs::SetInt("Music", 0);
    const SettingsScene s = Build();
    EXPECT_FALSE(s.settings->isSoundOn);
    EXPECT_TRUE(s.effect->mute());
    EXPECT_TRUE(s.tune->mute());
    EXPECT_FALSE(s.other->mute());
}

TEST_F(SettingsTest, ASceneWithoutSoundObjectsMutesNothing) {
    const SettingsScene s = Build(false);
    s.settings->ToggleSound();
    s.settings->ToggleMusic();
    EXPECT_FALSE(s.other->mute());
    // The choice is stored even when the scene has nothing to mute.
    EXPECT_EQ(Prefs::GetInt("Sound", -1), 0);
}

} // namespace
} // namespace gild
