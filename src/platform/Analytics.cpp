/*
 * A process-wide flag lets the first Init log a line and return true; later calls return false
 * without logging.
 */
#include "platform/Analytics.h"

#include "engine/Log.h"

namespace gild {
namespace {
bool gStarted = false;
} // namespace

bool Analytics::Init() {
    if (gStarted) {
        return false;
    }
    gStarted = true;
    Log::Info("Analytics started: local only, nothing is collected or sent.");
    return true;
}

bool Analytics::started() {
    return gStarted;
}

} // namespace gild
