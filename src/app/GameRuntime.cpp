#include "app/GameRuntime.h"

#include "app/SceneTable.h"
#include "engine/GameData.h"
#include "engine/Log.h"
#include "engine/Presentation.h"
#include "engine/audio/synth/SoundBank.h"
#include "engine/render/Resources.h"
#include "platform/InstanceLock.h"
#include "platform/Prefs.h"
#include "platform/SqliteNotifications.h"
#include "platform/SqlitePrefStore.h"
#include "platform/WindowPlacement.h"
#include "shell/DateText.h"
#include "slotkit/VexaUtil.h"

#include <cstdlib>
#include <malloc.h>

namespace gild {
namespace {

// Commits the keys written during a frame, at the end of that frame.
class PrefsCommitter : public EngineSystem {
public:
    explicit PrefsCommitter(PrefStore& store) : store_(store) {}
    void EndFrame() override { store_.CommitFrame(); }

private:
    PrefStore& store_;
};

} // namespace

std::filesystem::path GameRuntime::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "gildmere";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "gildmere";
    }
    return std::filesystem::current_path() / "gildmere-data";
}

std::unique_ptr<GameRuntime> GameRuntime::Open(const RuntimeDef& def, std::string& error,
                                               int& exitCode) {
    // Big blocks (decoded pictures, textures, sounds) go straight back to the system when
    // freed. Left to itself, the allocator raises this threshold after the first big block
    // is freed and keeps later ones in its heaps, so memory let go never leaves the process.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    std::unique_ptr<GameRuntime> rt(new GameRuntime());
    rt->headless_ = def.headless;
    rt->dataDir_ = def.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(def.dataDir);
    std::error_code ec;
    std::filesystem::create_directories(rt->dataDir_, ec);
    if (ec || !std::filesystem::is_directory(rt->dataDir_)) {
        error = "gildmere: cannot use data directory " + rt->dataDir_.string() + ": " +
                (ec ? ec.message() : "not a directory");
        exitCode = 2;
        return nullptr;
    }
    // The slot kit keeps its documents beside the saved state.
    Vexa::VexaUtil::SetDocumentsDirectory(rt->dataDir_);
    const std::string logFile =
        def.logFile.empty() ? (rt->dataDir_ / "gildmere.log").string() : def.logFile;
    Log::Init(logFile, def.logToStderr);
    if (!GameData::Locate(def.assetsDir, error)) {
        exitCode = 2;
        return nullptr;
    }

    std::string lockError;
    auto lock = InstanceLock::Acquire(rt->dataDir_, &lockError);
    if (!lock) {
        error = "gildmere: " + lockError;
        Log::Error("{}", lockError);
        exitCode = 3;
        return nullptr;
    }
    if (!lock->IsHeld()) {
        Log::Warn("no instance lock: {}", lockError);
    }
    rt->lock_ = std::make_unique<InstanceLock>(std::move(*lock));

    SqlitePrefStoreDef storeDef;
    storeDef.dataDir = rt->dataDir_;
    rt->store_ = std::make_unique<SqlitePrefStore>(storeDef);
    Prefs::Install(rt->store_.get());
    rt->OpenNotifications(def.desktopNotifications);

    EngineDef engineDef;
    engineDef.seed = def.seed;
    rt->engine_ = std::make_unique<Engine>(engineDef);
    rt->committer_ = std::make_unique<PrefsCommitter>(*rt->store_);
    RendererDef view;
    view.headless = def.headless;
    view.iconPath = GameData::Asset("ui/coin.png").string();
    rt->presentation_ = std::make_unique<Presentation>(*rt->engine_, view);
    if (SDL_Window* window = rt->presentation_->renderer().window()) {
        rt->window_ = std::make_unique<WindowPlacementKeeper>(window, rt->dataDir_ / "window.json");
        rt->engine_->AddSystem(rt->window_.get());
    }
    // Saved state is committed after everything else of the frame.
    rt->engine_->AddSystem(rt->committer_.get());
    RegisterGameScenes(rt->engine_->registry());
    // The sounds are made while the launch screen shows, not when a screen first plays
    // them (a music loop takes a noticeable moment to make); headless too, so tests and
    // benchmarks run the game as players do.
    SoundBank::PrepareAll();
    // The pictures each scene draws: a scene's are decoded on workers from when it is asked
    // for (the start scene's first, as StartScene builds it).
    rt->presentation_->renderer().resources().LoadManifest(
        GameData::Content("scene_pictures.json"));
    Log::Info("Gildmere Casino started with data directory {}", rt->dataDir_.string());
    return rt;
}

int64_t GameRuntime::LocalSecondsNow() {
    return GameClock::Now().time_since_epoch().count();
}

void GameRuntime::OpenNotifications(bool desktop) {
    SqliteNotificationsDef def;
    def.file = dataDir_ / SqlitePrefStore::kFileName;
    def.clock = &GameRuntime::LocalSecondsNow;
    def.desktop = desktop;
    std::string error;
    notifications_ = SqliteNotifications::OpenExisting(def, error);
    if (!notifications_) {
        // A store kept in memory only (an unwritable folder) has no file to keep them in.
        Log::Error("Reminders are off this run: {}", error);
    }
    Notifications::Install(notifications_.get());
}

GameRuntime::~GameRuntime() {
    Close();
}

void GameRuntime::StartScene(const SceneDef& scene) {
    engine_->LoadNow(scene);
}

void GameRuntime::Close() {
    if (closed_ || !engine_) {
        return;
    }
    closed_ = true;
    engine_->NotifyAppPause(true);
    engine_->DestroyAll();
    store_->CommitFrame(); // what the last hooks wrote
    engine_->RemoveSystem(committer_.get());
    if (window_) {
        window_->Save();
        engine_->RemoveSystem(window_.get());
        window_.reset();
    }
    presentation_.reset();
    engine_.reset();
    SoundBank::Close(); // stops the sound worker before the program's statics go
    notifications_.reset();
    store_->Close();
    Prefs::Install(nullptr);
    Log::Info("Gildmere Casino quit");
    lock_.reset();
}

} // namespace gild
