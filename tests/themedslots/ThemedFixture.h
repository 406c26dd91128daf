#pragma once
// ThemedFixture: the themed slot screens of the real game, headless, with a chosen stored
// credit, and ways to stop the reels where a test wants them.

#include "engine/Log.h"
#include "engine/Node.h"
#include "platform/Prefs.h"
#include "shell/ZombieMiniBar.h"
#include "support/GameFixture.h"
#include "themedslots/BonusRoundChecking.h"
#include "themedslots/Detector.h"
#include "themedslots/LineSlotContent.h"
#include "themedslots/LineSlotOdds.h"
#include "themedslots/SlotGameManager.h"
#include "themedslots/SpriteMoving.h"
#include "themedslots/ZombieGameManager.h"

#include <array>
#include <cmath>
#include <functional>
#include <random>
#include <string>

namespace gild::test {

class ThemedFixture : public GameFixture {
protected:
    void SetUp() override {
        SlotGameManager::winamountN = 0;
        SlotGameManager::amountN = 0;
        SlotGameManager::betamount = 0;
        SlotGameManager::win = 0;
        ZombieGameManager::winamount = 0;
        ZombieGameManager::amount = 0;
        ZombieGameManager::win = 0;
        BonusRoundChecking::bonusonetime = 0;
        ZombieMiniBar::miniloadvalue = 0;
        Log::StartCapture();
        GameFixture::SetUp();
    }
    /// The credit stored before the screen opens (absent when negative).
    int startCredit = 20000;
    void BeforeOpen() override {
        if (startCredit >= 0) {
            Prefs::SetInt("Credit", startCredit);
        }
    }

    void Open(const std::string& scene) {
        LoadScene(scene);
        RunFrames(2);
    }
    SlotGameManager& Slot() { return *SlotGameManager::instance; }
    bool Active(const std::string& path) { return At(path) && At(path)->activeInHierarchy(); }
    int Stored(const char* key, int def = -1) { return Prefs::GetInt(key, def); }

    /// How far reel `reel` has come to rest past its start, in cells of its strip.
    static int Advance(const SpriteMoving& reel, int stripLength) {
        const float cell = reel.gap;
        const int a =
            static_cast<int>(std::lround((reel.lastvalue - reel.node().localPosition.y) / cell));
        return ((a % stripLength) + stripLength) % stripLength;
    }
    /// Puts the strips `advanced` cells past their start and reports them stopped, as a
    /// spin that came to rest there would (the reels hide the lines when they start).
    void StopAt(const std::array<SpriteMoving*, 5>& reels, Node* lines,
                const std::array<int, 5>& advanced) {
        lines->SetActive(false);
        for (size_t i = 0; i < 5; ++i) {
            SpriteMoving& r = *reels[i];
            r.node().localPosition = {r.node().localPosition.x,
                                      r.lastvalue - r.gap * static_cast<float>(advanced[i]), 0};
            r.istopped = true;
        }
    }
    /// The first stops (from a fixed seed) whose window satisfies `want`.
    static std::array<int, 5> FindStops(const std::array<std::vector<std::string>, 5>& strips,
                                        const std::function<bool(const SlotWindow&)>& want) {
        std::mt19937 rng(7);
        for (int tries = 0; tries < 200000; ++tries) {
            std::array<int, 5> a{};
            for (size_t i = 0; i < 5; ++i) {
                a[i] = static_cast<int>(rng() % strips[i].size());
            }
            if (want(LineSlotOdds::WindowAt(strips, a))) {
                return a;
            }
        }
        ADD_FAILURE() << "no stops show the wanted window";
        return {};
    }

    /// The value of an integer key as it is on disk now: what a game killed at this moment
    /// would find when started again.
    int OnDisk(const std::string& key) { return static_cast<int>(StoredOnDisk(key).value_or(-1)); }
};

} // namespace gild::test
