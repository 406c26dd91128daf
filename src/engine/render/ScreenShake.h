#pragma once
// ScreenShake: moves the whole picture a few pixels back and forth for a short time, as a
// shaken device would. The renderer asks for the offset of the frame it draws; the pointer
// keeps mapping to the canvas unmoved, so a shake never makes a tap miss.
//
//   ScreenShake::Start(0.25, 6);   // a quarter second, up to 6 canvas pixels
//
// A new shake replaces one still running when it is stronger or lasts longer.

#include "engine/Math.h"

namespace gild {

class ScreenShake {
public:
    /// Shakes for `seconds` of real time (≤ 0: nothing) by up to `amplitude` canvas pixels.
    static void Start(double seconds, float amplitude);
    /// The offset of the picture at real time `now` (seconds of Time::RealNow()); zero when
    /// no shake runs. The shake fades out over its last half.
    static Vec2 OffsetAt(double now);
    /// True while a shake runs at `now`.
    static bool Running(double now);
    /// Stops any shake (a new engine, tests).
    static void Stop();
};

} // namespace gild
