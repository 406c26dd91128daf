#include "engine/render/ScreenShake.h"

#include "engine/Engine.h"
#include "engine/Time.h"

#include <algorithm>
#include <cmath>

namespace gild {
namespace {

double gStart = 0;
double gEnd = 0;
float gAmplitude = 0;

double Now() {
    return Engine::Exists() ? Time::RealNow() : 0.0;
}

} // namespace

void ScreenShake::Start(double seconds, float amplitude) {
    if (seconds <= 0 || amplitude <= 0) {
        return;
    }
    const double now = Now();
    if (Running(now) && gAmplitude >= amplitude && gEnd >= now + seconds) {
        return;
    }
    gStart = now;
    gEnd = now + seconds;
    gAmplitude = amplitude;
}

bool ScreenShake::Running(double now) {
    return now >= gStart && now < gEnd;
}

Vec2 ScreenShake::OffsetAt(double now) {
    if (!Running(now)) {
        return {};
    }
    const double length = gEnd - gStart;
    const double t = now - gStart;
    // Full strength for the first half, then a linear fade to rest.
    const double fade = std::clamp((gEnd - now) / (length * 0.5), 0.0, 1.0);
    const float a = gAmplitude * static_cast<float>(fade);
    // Two unrelated frequencies, so the picture wobbles rather than sliding on a line.
    return {a * static_cast<float>(std::sin(t * 2 * 3.14159265 * 31.0)),
            a * static_cast<float>(std::sin(t * 2 * 3.14159265 * 23.0 + 1.3))};
}

void ScreenShake::Stop() {
    gStart = gEnd = 0;
    gAmplitude = 0;
}

} // namespace gild
