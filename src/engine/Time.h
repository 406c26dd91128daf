#pragma once
// Time: the clocks of the running engine.
//
// The game clock (Now) counts scaled seconds since the app started; delayed calls and
// routine waits use it, so they slow down with the time scale and stop at 0. The real
// clock ignores the scale (audio playback and RealSeconds waits use it).

#include <cstdint>

namespace gild {

class Time {
public:
    /// Scaled duration of this frame in seconds; the fixed step (0.02) inside OnPhysicsStep.
    static float Delta();
    /// Unscaled duration of this frame.
    static float RealDelta();
    /// The fixed physics step: 0.02 s of game time.
    static float FixedDelta();
    /// The game speed: 1 normal, 0 halts game time, calls, waits and physics.
    static float Scale();
    /// Sets the game speed; negative values are treated as 0.
    static void SetScale(float scale);
    /// Game clock: scaled seconds since the app started.
    static double Now();
    /// Real clock: unscaled seconds since the app started.
    static double RealNow();
    /// Frames run so far, 1 during the first frame.
    static uint64_t Frame();

    /// Held while something covers the game and owns the input (a full-screen ad): game
    /// time stands still (play, auto spins, timers, delayed calls, physics) whatever the
    /// scale, and goes on at the scale a scene set once the last hold is let go. The real
    /// clock runs on.
    class Hold {
    public:
        Hold();
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        const void* engine_; // the engine it was taken in
    };
    /// True while a Hold is held.
    static bool Held();
};

/// The app itself: frame pacing and quitting.
class Application {
public:
    /// Frames per second the main loop paces itself to (default 60; ≤ 0 = unpaced).
    static void SetTargetFrameRate(int fps);
    static int TargetFrameRate();
    /// Ends the main loop after the current frame.
    static void Quit();
};

} // namespace gild
