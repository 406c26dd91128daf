// gildmere: the game. See Options.h for the command line and Script.h for scripts.

#include "app/FrameStats.h"
#include "app/GameRuntime.h"
#include "app/MainLoop.h"
#include "app/NodeTree.h"
#include "app/Options.h"
#include "app/PlayCommands.h"
#include "app/SceneTable.h"
#include "app/Script.h"
#include "economy/ServiceSettings.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Presentation.h"
#include "engine/render/Renderer.h"
#include "engine/render/Resources.h"
#include "platform/SqliteNotifications.h"
#include "platform/SqlitePrefStore.h"
#include "shell/DateText.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

using namespace gild;

namespace {

// --deliver-notifications: the reminders that are due go to the desktop, then the program
// ends; nothing is printed. A data directory without saved state has none to deliver.
int DeliverDueNotifications(const Options& o) {
    const std::filesystem::path dir =
        o.dataDir.empty() ? GameRuntime::DefaultDataDir() : std::filesystem::path(o.dataDir);
    SqliteNotificationsDef def;
    def.file = dir / SqlitePrefStore::kFileName;
    def.clock = &GameRuntime::LocalSecondsNow;
    def.desktop = true;
    def.inGame = false; // no toast here: what the desktop cannot show stays due for the game
    std::string error;
    auto notifications = SqliteNotifications::OpenExisting(def, error);
    if (!notifications || notifications->Pending().empty()) {
        return 0;
    }
    Log::Init((dir / "gildmere.log").string(), false);
    notifications->Deliver();
    notifications.reset();
    Log::Shutdown();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    ProcessStart();
    // Wayland desktops tie a window to its menu entry and icon by this name (X11 ones by the
    // executable's name, the entry's StartupWMClass).
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", "net.gildmere.casino", 0);
    InstallQuitSignals();
    auto parsed = ParseOptions(argc, argv);
    if (auto* exit = std::get_if<ParseExit>(&parsed)) {
        if (!exit->message.empty()) {
            std::cerr << exit->message << "\n";
        }
        return exit->code;
    }
    const Options& o = std::get<Options>(parsed);

    // An unknown start scene is refused before anything is opened or logged.
    {
        SceneRegistry table;
        RegisterGameScenes(table);
        if (!table.Resolve(o.scene.empty() ? "0" : o.scene)) {
            std::cerr << "gildmere: unknown scene '" << o.scene << "'\n";
            return 2;
        }
    }

    std::string error;
    if (o.deliverNotifications) {
        return DeliverDueNotifications(o);
    }

    int code = 0;
    RuntimeDef rd;
    rd.dataDir = o.dataDir;
    rd.assetsDir = o.assetsDir;
    rd.seed = o.seed;
    rd.logFile = o.logFile;
    rd.headless = o.headless;
    // Headless runs (tests, tools) keep reminders in the game instead of the desktop.
    rd.desktopNotifications = !o.headless;
    auto runtime = GameRuntime::Open(rd, error, code);
    if (!runtime) {
        std::cerr << error << "\n";
        return code;
    }
    Engine& engine = runtime->engine();
    // A deterministic run keeps its dates on its own time too: reminders, cooldowns and
    // away time then come out the same on a fast build and a slow one.
    if (o.fixedDt) {
        GameClock::FollowRunningTime([&engine] { return engine.clock().realNow; });
    }

    // The services' settings are checked before the first scene: a wrong value stops the
    // game with the file, the key and the reason.
    {
        ServiceSettings services;
        if (!ServiceSettings::Load(ServiceSettings::DefaultFile(), services, error) ||
            (!o.ads.empty() && !ServiceSettings::ApplyAdsOption(o.ads, services, error))) {
            std::cerr << "gildmere: " << error << "\n";
            return 2;
        }
        ServiceSettings::SetCurrent(services);
    }

    const SceneDef* start = engine.registry().Resolve(o.scene.empty() ? "0" : o.scene);

    std::unique_ptr<ScriptRunner> script;
    if (!o.script.empty()) {
        std::ifstream in(o.script);
        std::stringstream text;
        text << in.rdbuf();
        script = std::make_unique<ScriptRunner>(engine, o.script);
        AddPlayCommands(*script, engine, runtime->presentation());
        if (!in || !script->Load(text.str(), error)) {
            std::cerr << "gildmere: " << (in ? error : "cannot read " + o.script) << "\n";
            return 2;
        }
        script->ApplyStartupCommands();
    }

    runtime->StartScene(*start);
    if (o.listNodes) {
        engine.RunFrame(o.fixedDt.value_or(1.0 / 60.0));
        PrintNodeTree(engine, std::cout);
        return 0;
    }

    FrameStats stats;
    LoopDef loop;
    loop.fixedDt = o.fixedDt;
    loop.fast = o.fast;
    loop.quitAfter = o.quitAfter;
    int exitCode = RunMainLoop(*runtime, loop, script.get(), o.stats ? &stats : nullptr);
    if (!o.recordPictures.empty() &&
        !runtime->presentation().renderer().resources().SaveManifest(o.recordPictures)) {
        std::cerr << "gildmere: cannot write " << o.recordPictures << "\n";
        exitCode = exitCode == 0 ? 1 : exitCode;
    }
    runtime->Close();
    if (o.stats) {
        stats.Print(std::cout);
    }
    return exitCode;
}
