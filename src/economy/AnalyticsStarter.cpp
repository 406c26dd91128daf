/*
 * Passes this behaviour's start callback straight on to the analytics service's Init.
 */
#include "economy/AnalyticsStarter.h"

#include "platform/Analytics.h"

namespace gild {

void AnalyticsStarter::OnStart() {
    Analytics::Init();
}

} // namespace gild
