#pragma once
// Vibration: the device's vibration service. On the desktop a vibration is a short shake
// of the whole picture for the given time (ScreenShake, up to kShakePixels canvas pixels)
// and a line in the log ("Vibrate 250 ms."). Taps keep landing where they are aimed while
// the picture shakes.

namespace gild {

class Vibration {
public:
    /// How far the picture moves at most, in canvas pixels.
    static constexpr float kShakePixels = 6;

    /// Vibrates for `milliseconds` (clamped to 0..1000; 0 logs and does not shake).
    static void Vibrate(int milliseconds);
};

} // namespace gild
