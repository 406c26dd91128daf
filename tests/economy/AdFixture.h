#pragma once
// The whole game started at its launch scene with the scripted ad network in place of the
// house ads: the advertising services are the real ones, every ad outcome is the test's.

#include "economy/AdManager.h"
#include "economy/AppOpenAdManager.h"
#include "economy/ScriptedAdNetwork.h"
#include "economy/ServiceSettings.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/Prefs.h"
#include "shell/DateText.h"
#include "shell/NewMenuManager.h"
#include "shell/WebLink.h"
#include "shell/musicnotdestroy.h"
#include "support/Frames.h"
#include "support/GameFixture.h"

#include <string>
#include <vector>

namespace gild::test {

class AdFixture : public GameFixture {
protected:
    void SetUp() override {
        NewMenuManager::firsttime = 0;
        NewMenuManager::fromslot = 0;
        musicnotdestroy::bgOn = 1;
        GameClock::Set(LocalTime{std::chrono::hours(24 * 20000)});
        AdNetwork::Install(&net);
        WebLink::SetOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        GameFixture::SetUp();
    }
    void TearDown() override {
        GameFixture::TearDown();
        AdNetwork::Install(nullptr);
        WebLink::SetOpener({});
        GameClock::Reset();
    }

    /// Builds the launch scene and runs its first frame: the services are up, the network
    /// initialised, and the first loads asked for (none answered yet).
    void StartRun() {
        LoadScene("Launch");
        RunFrames(1);
        net.FinishInit();
        ads = AdManager::Instance;
        open = AppOpenAdManager::Instance;
        ASSERT_NE(ads, nullptr);
        ASSERT_NE(open, nullptr);
    }
    /// Runs `seconds` of play in coarse frames of a quarter second: for waits where only
    /// the clocks matter, not what each frame shows.
    void Skip(double seconds) { RunEngineFor(engine(), seconds, 0.25); }
    int Logged(std::string_view text, LogLevel level = LogLevel::Info) {
        return Log::CountCaptured(level, text);
    }

    ScriptedAdNetwork net;
    AdManager* ads = nullptr;
    AppOpenAdManager* open = nullptr;
    std::vector<std::string> opened; ///< addresses handed to the browser
};

} // namespace gild::test
