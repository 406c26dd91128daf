/*
 * Drives the game frame by frame until something asks it to stop. Each round lets the script act,
 * runs one engine frame, records its times if wanted, checks the reasons to quit and then sleeps
 * off the rest of the frame's time. Signals only set a flag, which the loop reads after a frame,
 * so a frame is not cut short by them.
 */
#include "app/MainLoop.h"

#include "app/FrameStats.h"
#include "app/GameRuntime.h"
#include "app/Script.h"
#include "engine/Log.h"
#include "engine/Presentation.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <iostream>
#include <thread>

namespace gild {
namespace {

// Atomic because the signal handler writes it while the loop may be reading it. Nothing sets it
// back to false.
std::atomic<bool> gSignalled{false};

// Does no more than store the flag: logging or tearing down the game is not allowed inside a
// signal handler, so the loop does that later.
extern "C" void OnQuitSignal(int) {
    gSignalled.store(true);
}

using WallClock = std::chrono::steady_clock;

double Seconds(WallClock::duration d) {
    return std::chrono::duration<double>(d).count();
}

} // namespace

WallClock::time_point ProcessStart() {
    // A function-local static is set by the first call, and later calls return that same moment.
    static const WallClock::time_point start = WallClock::now();
    return start;
}

void InstallQuitSignals() {
    std::signal(SIGINT, OnQuitSignal);
    std::signal(SIGTERM, OnQuitSignal);
}

int RunMainLoop(GameRuntime& runtime, const LoopDef& def, ScriptRunner* script, FrameStats* stats) {
    Engine& engine = runtime.engine();
    auto last = WallClock::now();
    int exitCode = 0;
    for (;;) {
        if (script) {
            // The script goes first so that the input it queues is there for the frame that
            // follows. When it fails or finishes, the loop ends without running another frame.
            const auto status = script->BeforeFrame();
            if (status == ScriptRunner::Status::Failed) {
                std::cerr << "gildmere: " << script->failure() << "\n";
                exitCode = script->exitCode();
                break;
            }
            if (status == ScriptRunner::Status::Finished) {
                break;
            }
        }
        const auto frameStart = WallClock::now();
        // A fixed step replaces the measured time entirely, so the game's time no longer depends
        // on the machine's speed.
        const double realDt = def.fixedDt ? *def.fixedDt : Seconds(frameStart - last);
        last = frameStart;
        // Copied before the frame, since RunFrame may switch scenes and the stats need both names.
        const std::string scene = engine.activeScene().name;
        const double cpuStart = stats ? FrameStats::ThreadCpuSeconds() : 0;
        engine.RunFrame(realDt);
        if (stats && !stats->firstFrameRecorded()) {
            stats->RecordFirstFrame(Seconds(WallClock::now() - ProcessStart()),
                                    FrameStats::ThreadCpuSeconds());
        }
        if (stats) {
            const double whole = Seconds(WallClock::now() - frameStart);
            const Renderer& r = runtime.presentation().renderer();
            FrameTimes t;
            t.render = r.lastRenderSeconds();
            t.present = r.lastPresentSeconds();
            // Update is what remains: a 16 ms frame with 5 ms render and 2 ms present gives 9 ms.
            // The clamp keeps a small timing mismatch from making it negative.
            t.update = std::max(0.0, whole - t.render - t.present);
            t.mainCpu = FrameStats::ThreadCpuSeconds() - cpuStart;
            stats->Record(scene, engine.activeScene().name, t, FrameStats::ResidentBytes());
        }
        if (engine.quitRequested() || gSignalled.load() ||
            (def.quitAfter && engine.clock().realNow >= *def.quitAfter)) {
            if (gSignalled.load()) {
                Log::Info("quit on signal");
            }
            break;
        }
        const int fps = engine.targetFrameRate();
        if (!def.fast && fps > 0) {
            // The deadline counts from the start of the frame. At 50 fps a frame that took 12 ms
            // sleeps 8 ms, and one that took over 20 ms does not sleep. A signal during the sleep
            // is acted on after the next frame.
            std::this_thread::sleep_until(frameStart +
                                          std::chrono::duration_cast<WallClock::duration>(
                                              std::chrono::duration<double>(1.0 / fps)));
        }
    }
    return exitCode;
}

} // namespace gild
