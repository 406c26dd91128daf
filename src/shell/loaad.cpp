#include "shell/loaad.h"

#include "engine/Scenes.h"
#include "engine/Time.h"

namespace gild {

void loaad::OnStart() {
    Time::SetScale(1.0f);
    // The home screen's pictures decode on the workers while the launch screen shows.
    Scenes::Prefetch(1);
    StartRoutine(OpenHome());
}

Routine loaad::OpenHome() {
    co_await Seconds(static_cast<double>(k));
    Scenes::Load(1);
}

} // namespace gild
