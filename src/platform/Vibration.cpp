/*
 * Clamps the requested time, logs it and passes it to the screen shake in seconds: 250 becomes
 * 0.25.
 */
#include "platform/Vibration.h"

#include "engine/Log.h"
#include "engine/render/ScreenShake.h"

#include <algorithm>

namespace gild {

void Vibration::Vibrate(int milliseconds) {
    const int ms = std::clamp(milliseconds, 0, 1000);
    Log::Info("Vibrate {} ms.", ms);
    ScreenShake::Start(ms / 1000.0, kShakePixels);
}

} // namespace gild
