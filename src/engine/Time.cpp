/*
 * Static accessors that forward to the current Engine and its Clock. Only Hold and Held check
 * first that an engine exists, so the other calls need a running one.
 */
#include "engine/Time.h"

#include "engine/Engine.h"

#include <algorithm>

namespace gild {

namespace {
Clock& C() {
    return Engine::Current().clock();
}
} // namespace

float Time::Delta() {
    const Clock& c = C();
    return c.inPhysicsStep ? Clock::kFixedDelta : c.delta;
}
float Time::RealDelta() {
    return C().realDelta;
}
float Time::FixedDelta() {
    return Clock::kFixedDelta;
}
float Time::Scale() {
    return C().scale;
}
void Time::SetScale(float scale) {
    // With 0 as the first argument, NaN also ends up as 0, since std::max returns its first
    // argument unless it compares less.
    C().scale = std::max(0.0f, scale);
}
double Time::Now() {
    return C().now;
}
double Time::RealNow() {
    return C().realNow;
}
uint64_t Time::Frame() {
    return C().frame;
}

Time::Hold::Hold() : engine_(Engine::Exists() ? &Engine::Current() : nullptr) {
    if (engine_) {
        // A count rather than a flag lets holds overlap: with two taken, releasing one leaves 1
        // and Held() stays true.
        ++C().holds;
    }
}

Time::Hold::~Hold() {
    // An engine closed meanwhile took its clock with it.
    if (engine_ && Engine::Exists() && &Engine::Current() == engine_) {
        C().holds = std::max(0, C().holds - 1);
    }
}

bool Time::Held() {
    // The existence test must come first, because C() goes through Engine::Current().
    return Engine::Exists() && C().holds > 0;
}

void Application::SetTargetFrameRate(int fps) {
    Engine::Current().SetTargetFrameRate(fps);
}
int Application::TargetFrameRate() {
    return Engine::Current().targetFrameRate();
}
void Application::Quit() {
    Engine::Current().RequestQuit();
}

} // namespace gild
