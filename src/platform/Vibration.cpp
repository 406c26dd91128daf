#include "platform/Vibration.h"

#include "engine/Log.h"

#include <algorithm>

namespace gild {

void Vibration::Vibrate(int milliseconds) {
    const int ms = std::clamp(milliseconds, 0, 1000);
    Log::Info("Vibrate {} ms.", ms);
}

} // namespace gild
