#pragma once
// The main loop: runs frames until the game quits, paced to the target frame rate.

#include <chrono>
#include <optional>

namespace gild {

class GameRuntime;
class ScriptRunner;
class FrameStats;

struct LoopDef {
    std::optional<double> fixedDt; // every frame advances this much real time
    bool fast = false;             // no pacing
    std::optional<double>
        quitAfter; // seconds of running time, unscaled (a paused game still quits)
};

/// The moment main() began (call it first thing in main to fix it).
std::chrono::steady_clock::time_point ProcessStart();

/// Ctrl-C and SIGTERM end the main loop after the current frame (a clean quit that
/// keeps the saved state). Install first thing, so a signal during start-up is not lost.
void InstallQuitSignals();

/// Runs until quit is asked (by the game, a signal, the script or --quit-after). Returns
/// the process exit code: 0, or 1 when a script check failed.
int RunMainLoop(GameRuntime& runtime, const LoopDef& def, ScriptRunner* script, FrameStats* stats);

} // namespace gild
