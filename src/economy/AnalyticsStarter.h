#pragma once
// AnalyticsStarter: starts the analytics service when its scene starts, and does nothing
// else. It sits in the launch scene beside the advertising services.

#include "engine/Behaviour.h"

namespace gild {

class AnalyticsStarter : public Behaviour {
public:
    void OnStart() override;
};

} // namespace gild
