#pragma once
// Vibration: the device's vibration service. On the desktop a vibration is a short shake
// of the screen for the given time, and a line in the log.

namespace gild {

class Vibration {
public:
    /// Vibrates for `milliseconds` (clamped to 0..1000) at the default strength.
    static void Vibrate(int milliseconds);
};

} // namespace gild
